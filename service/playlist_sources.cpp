/*
 * Keeps UserChannels in step with the playlist sources. A change to the folder or to a watched
 * file restarts a single-shot settle timer, whose timeout rereads every source. A finished fetch
 * rereads only its own source. Each read logs the playlist's problems and hands the Playlist to
 * UserChannels, and changed follows every reread.
 */
#include "playlist_sources.h"

#include <QDir>
#include <QFileInfo>

#include "log.h"
#include "playlist_reader.h"
#include "source_copies.h"
#include "source_notice.h"
#include "user_channels.h"

namespace lumeq::service {

namespace {

// An editor saves in several steps (a temporary file, a rename, a second write): read once
// they are done.
constexpr int kSettleMs = 300;

}  // namespace

PlaylistSources::PlaylistSources(QStringList given, QString folder, SourceCopies& copies, UserChannels& channels,
                                 QObject* parent)
    : QObject(parent), given_(std::move(given)), folder_(std::move(folder)), copies_(copies), channels_(channels) {
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&settle_, &QTimer::timeout, this, &PlaylistSources::readAll);
    // Each event restarts the timer, so a burst of saves gives one reread, kSettleMs after the
    // last of them.
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, &settle_, qOverload<>(&QTimer::start));
    connect(&watcher_, &QFileSystemWatcher::fileChanged, &settle_, qOverload<>(&QTimer::start));
    connect(&copies_, &SourceCopies::fetched, this, [this](const QString& source) {
        // A fetch whose source has left the channels since the fetch began is ignored.
        if (!channels_.sources().contains(source)) return;
        read(source);
        emit changed();
    });
}

void PlaylistSources::start() {
    // The folder is made so that the user finds where playlists go, and so it can be watched.
    QDir().mkpath(folder_);
    watcher_.addPath(folder_);
    readAll();
}

QStringList PlaylistSources::folderPlaylists() const {
    const QDir folder(folder_);
    QStringList files;
    for (const QString& name : folder.entryList({QStringLiteral("*.m3u"), QStringLiteral("*.m3u8"), QStringLiteral("*.pls")},
                                                QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase))
        files += folder.absoluteFilePath(name);
    return files;
}

void PlaylistSources::readAll() {
    const QStringList inFolder = folderPlaylists();
    // File watches are replaced on each read, so deleted files stop being watched and new ones
    // start; the folder watch stays.
    if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
    if (!inFolder.isEmpty()) watcher_.addPaths(inFolder);

    // Command-line sources come first; a folder file also named on the command line is read once.
    QStringList all = given_;
    for (const QString& file : inFolder)
        if (!all.contains(file)) all += file;
    // Sources read before but no longer named lose their channels.
    for (const QString& gone : channels_.sources())
        if (!all.contains(gone)) channels_.removeSource(gone);
    copies_.setSources(all);
    for (const QString& source : all) read(source);
    emit changed();
}

void PlaylistSources::read(const QString& source) {
    Playlist playlist;
    const QString file = copies_.localFile(source);
    const QString fetchProblem = copies_.fetchProblem(source);
    // A non-web source, or a web address with a copy on disk, is read from the file that localFile
    // gives. This holds even after a failed fetch.
    if (!isWebAddress(source) || QFileInfo::exists(file)) {
        playlist = readPlaylistFile(file, {}, source);
        if (!fetchProblem.isEmpty())
            playlist.problems.prepend(fetchProblem + QStringLiteral("; son alınan kopya gösteriliyor"));
    } else {
        // Not fetched yet: an empty list until the first fetch ends, or the reason it failed.
        playlist.source = sourceLabel(source);
        if (!fetchProblem.isEmpty()) playlist.problems += fetchProblem;
    }
    if (const QString notice = sourceNotice(playlist.source, playlist.problems); !notice.isEmpty()) logLine(notice);
    logLine(QStringLiteral("playlist %1: %2 channels").arg(playlist.source).arg(playlist.entries.size()));
    channels_.setSource(source, std::move(playlist));
}

}  // namespace lumeq::service
