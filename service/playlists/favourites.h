#pragma once
// The user's favourite channels, by their lasting ids, kept in a JSON file that is replaced
// whole on every change, so that a crash never leaves half a list.
#include <QHash>
#include <QString>
#include <QStringList>

namespace lumeq::service {

class Favourites {
public:
    // Reads the file. One that is there but is not a list of favourites is kept aside (see
    // keepAside) and the list starts empty; one that cannot be read now is left as it is, and
    // no star is written over it until it can be read. Both are logged and told on the list page.
    explicit Favourites(QString file);

    // In the order they were marked.
    const QStringList& ids() const { return ids_; }
    // In constant time: the list asks it of every channel.
    bool contains(const QString& id) const;
    // Those of these ids that are favourites, each once, in the order they were marked: the
    // favourites a list shows, without going through all of them.
    QStringList inMarkedOrder(const QStringList& ids) const;

    // Marks or unmarks a channel and writes the file. False, with the reason, when it cannot be
    // written: the list is then as it was.
    bool set(const QString& id, bool favourite, QString* error);

    // What the list page tells about the file: where a damaged one was kept, or that it cannot
    // be read; nothing when all is well.
    QStringList notices() const;

private:
    // Takes in what the file holds. False while it is there but cannot be read.
    bool read();

    QString file_;
    QStringList ids_;
    // The same ids as the numbers they spell (a lookup then compares numbers, not texts), each
    // with its place in the order of marking.
    QHash<quint64, qint64> markedAt_;
    qint64 nextMark_ = 0;
    bool unread_ = false;  // the file is there but could not be read or moved: nothing may replace it
    QString keptAs_;       // where a damaged file went
};

// A channel id as the service makes them (see channelId): anything else is not stored.
bool isChannelId(const QString& text);

}  // namespace lumeq::service
