#pragma once
// The user's playlists: those named on the command line, then every *.m3u, *.m3u8, *.pls and
// *.xtream (a provider account) in the playlist folder, read into the user's channels and read again when the folder or a file
// in it changes, or when a fetched copy comes in. They are read on a thread of their own, one
// read of them all at a time (see SerialWorker), ids and all: the channels change, and changed()
// is emitted, once a read has ended.
#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>
#include <QTimer>

namespace lumeq::service {

class AccountCopies;
class SerialWorker;
class SourceCopies;
class UserChannels;

class PlaylistSources : public QObject {
    Q_OBJECT
public:
    // copies, accounts and channels outlive this.
    PlaylistSources(QStringList given, QString folder, SourceCopies& copies, AccountCopies& accounts,
                    UserChannels& channels, QObject* parent = nullptr);

    // Reads every source: files as they are, web addresses from their last copy while they are
    // fetched anew.
    void start();
    // Ends a read under way, waiting for it only briefly; no playlist is read after this.
    void stop();
    // The sources named now, read or still being read: whether the user has playlists is known
    // at once.
    const QStringList& sources() const { return all_; }

signals:
    // The user's channels changed.
    void changed();

private:
    QStringList folderPlaylists() const;
    // These files of the folder are watched for changes, besides the folder itself.
    void watch(const QStringList& files);
    void readAll();

    QStringList given_;
    QString folder_;
    QStringList all_;
    SourceCopies& copies_;
    AccountCopies& accounts_;
    UserChannels& channels_;
    SerialWorker* worker_;
    QFileSystemWatcher watcher_;
    QTimer settle_;
};

}  // namespace lumeq::service
