#pragma once
// The favourites file as the service finds it on disk: the ids it holds, or why it holds
// nothing the service can use.
#include <QString>
#include <QStringList>

namespace lumeq::service {

struct FavouritesFile {
    enum class State {
        Missing,     // nothing there, or an empty file: nothing of the user's to lose
        Read,        // ids holds what the file lists
        Damaged,     // there, but not the list the service writes, and never will be by itself
        Unreadable,  // a file that could not be read now, for a reason that may pass
    };
    State state = State::Missing;
    // The entries of the file's list as texts, in order, as they were: not yet checked for
    // the shape of an id, nor for repeats.
    QStringList ids;
    // For Damaged and Unreadable: what is wrong, in the log's words.
    QString problem;
};

FavouritesFile readFavouritesFile(const QString& path);

}  // namespace lumeq::service
