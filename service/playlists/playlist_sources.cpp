#include "playlists/playlist_sources.h"

#include <QDir>
#include <QSet>

#include <variant>

#include "base/log.h"
#include "base/serial_worker.h"
#include "playlists/account_copies.h"
#include "playlists/playlist_reader.h"
#include "playlists/source_copies.h"
#include "playlists/user_channels.h"

namespace lumeq::service {

namespace {

// An editor saves in several steps (a temporary file, a rename, a second write): read once
// they are done.
constexpr int kSettleMs = 300;

// A read looks at its stop flag between sources, each of which takes a second at most.
constexpr int kStopWaitMs = 2000;

// The watcher takes a while for each file it is given, longer the more it has: files beyond
// these are read all the same, and their changes seen through the folder's own (a file added,
// removed or saved under its name by a rename, as editors do), not when written in place.
constexpr qsizetype kMaxWatchedFiles = 500;

}  // namespace

PlaylistSources::PlaylistSources(QStringList given, QString folder, SourceCopies& copies, AccountCopies& accounts,
                                 UserChannels& channels, QObject* parent)
    : QObject(parent),
      given_(std::move(given)),
      folder_(std::move(folder)),
      copies_(copies),
      accounts_(accounts),
      channels_(channels),
      worker_(new SerialWorker(QStringLiteral("playlist reading"), this)) {
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&settle_, &QTimer::timeout, this, &PlaylistSources::readAll);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, &settle_, qOverload<>(&QTimer::start));
    connect(&watcher_, &QFileSystemWatcher::fileChanged, &settle_, qOverload<>(&QTimer::start));
    connect(&copies_, &SourceCopies::fetched, this, [this](const QString& source) {
        if (all_.contains(source)) readAll();
    });
    connect(&accounts_, &AccountCopies::fetched, this, [this](const QString& source) {
        if (all_.contains(source)) readAll();
    });
}

void PlaylistSources::start() {
    // The folder is made so that the user finds where playlists go, and so it can be watched.
    QDir().mkpath(folder_);
    watcher_.addPath(folder_);
    readAll();
}

void PlaylistSources::stop() {
    worker_->stop(kStopWaitMs);
}

QStringList PlaylistSources::folderPlaylists() const {
    // Whatever bears a playlist's name, folders and FIFOs too: the reader takes regular files
    // only, and a notice names what it left.
    const QDir folder(folder_);
    QStringList files;
    for (const QString& name : folder.entryList({QStringLiteral("*.m3u"), QStringLiteral("*.m3u8"), QStringLiteral("*.pls"), QStringLiteral("*.xtream")},
                                                QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot,
                                                QDir::Name | QDir::IgnoreCase))
        files += folder.absoluteFilePath(name);
    return files;
}

void PlaylistSources::watch(const QStringList& files) {
    // Only what changed: the watcher looks paths up in lists of its own, slow with hundreds.
    // A file replaced by another under its name has left the watcher's files and comes again.
    const QStringList watched = watcher_.files();
    const QSet<QString> before(watched.cbegin(), watched.cend());
    const QSet<QString> now(files.cbegin(), files.cend());
    QStringList gone;
    for (const QString& file : watched)
        if (!now.contains(file)) gone += file;
    QStringList come;
    for (const QString& file : files)
        if (!before.contains(file)) come += file;
    if (!gone.isEmpty()) watcher_.removePaths(gone);
    if (!come.isEmpty()) watcher_.addPaths(come);
}

void PlaylistSources::readAll() {
    const QStringList inFolder = folderPlaylists();
    watch(inFolder.mid(0, kMaxWatchedFiles));

    // Sets, not lists, to look names up in: a folder may hold thousands of files.
    all_ = given_;
    QSet<QString> named(given_.cbegin(), given_.cend());
    for (const QString& file : inFolder)
        if (!named.contains(file)) {
            named.insert(file);
            all_ += file;
        }
    copies_.setSources(all_);
    accounts_.setSources(all_);
    // Sources read before keep their place; new ones go last, in the order given.
    QStringList order;
    for (const QString& known : channels_.sources())
        if (named.contains(known)) order += known;
    const QSet<QString> known(order.cbegin(), order.cend());
    for (const QString& source : all_)
        if (!known.contains(source)) order += source;
    std::vector<std::variant<SourceToRead, AccountToRead>> sources;
    for (const QString& source : order) {
        if (isXtreamAccountFile(source)) sources.emplace_back(accounts_.toRead(source));
        else sources.emplace_back(copies_.toRead(source));
    }

    worker_->run([this, sources](const std::atomic_bool& stopRequested) -> SerialWorker::Handover {
        UserChannels read;
        for (const auto& toRead : sources) {
            const auto* account = std::get_if<AccountToRead>(&toRead);
            const auto* copy = std::get_if<SourceToRead>(&toRead);
            const QString& source = account ? account->source : copy->source;
            Playlist playlist = account ? readAccount(*account) : readSourceCopy(*copy, [&](const QString& file) {
                return readPlaylistFile(file, {}, source);
            });
            if (stopRequested) return {};
            if (const QString notice = playlistNotice(playlist); !notice.isEmpty()) logLine(notice);
            logLine(QStringLiteral("playlist %1: %2 channels").arg(playlist.source).arg(playlist.entries.size()));
            read.setSource(source, std::move(playlist));
        }
        return [this, read] {
            channels_ = read;
            emit changed();
        };
    });
}

}  // namespace lumeq::service
