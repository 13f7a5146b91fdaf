#pragma once
// The user's playlists: those named on the command line, then every *.m3u, *.m3u8 and *.pls in
// the playlist folder, read into the user's channels and read again when the folder or a file
// in it changes, or when a fetched copy comes in.
#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>
#include <QTimer>

namespace lumeq::service {

class SourceCopies;
class UserChannels;

class PlaylistSources : public QObject {
    Q_OBJECT
public:
    // copies and channels outlive this.
    PlaylistSources(QStringList given, QString folder, SourceCopies& copies, UserChannels& channels,
                    QObject* parent = nullptr);

    // Reads every source now: files at once, web addresses from their last copy while they are
    // fetched anew.
    void start();

signals:
    // The user's channels changed.
    void changed();

private:
    QStringList folderPlaylists() const;
    void readAll();
    void read(const QString& source);

    QStringList given_;
    QString folder_;
    SourceCopies& copies_;
    UserChannels& channels_;
    QFileSystemWatcher watcher_;
    QTimer settle_;
};

}  // namespace lumeq::service
