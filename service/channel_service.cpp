/*
 * Assembles the service. start takes the three loopback ports and makes the cache folders, then
 * builds the fetcher, the cached copies, the logo store and the playlist and guide sources. It
 * starts reading playlists before deciding on the built-in channels. Playlist changes update guide
 * addresses and wanted logos, switch the built-in channels, and rebuild the user list at once;
 * guide changes also rebuild it at once, while logo arrivals go through a 300 ms single-shot
 * timer. stop stops each part that exists, and the destructor calls it.
 */
#include "channel_service.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "base/log.h"
#include "builtin/builtin_channels.h"
#include "guide/guide_sources.h"
#include "net/checked_network.h"
#include "net/document_fetcher.h"
#include "net/http_server.h"
#include "playlists/account_copies.h"
#include "playlists/playlist_sources.h"
#include "playlists/source_copies.h"
#include "relay/stream_relay.h"
#include "site/guide_json.h"
#include "site/logo_store.h"

namespace lumeq::service {

namespace {

// A guide of a hundred megabytes is common; a bigger one is somebody's mistake.
constexpr qint64 kMaxGuideBytes = 512LL * 1024 * 1024;

}  // namespace

Tools findTools() {
    return {QStandardPaths::findExecutable(QStringLiteral("ffmpeg"))};
}

QString missingTool(const Tools& tools) {
    // An empty text means every helper was found; callers test isEmpty.
    if (tools.ffmpeg.isEmpty()) return QStringLiteral("ffmpeg was not found on the PATH; install the Debian package ffmpeg");
    return {};
}

ChannelService::ChannelService(ServiceOptions options, Tools tools, QObject* parent)
    : QObject(parent),
      options_(std::move(options)),
      tools_(std::move(tools)),
      favourites_(options_.favouritesFile) {}

ChannelService::~ChannelService() {
    stop();
}

// Ports come first, so a port already in use ends start before any folder is made or anything is
// fetched.
bool ChannelService::start(QString* error) {
    if (!takePorts(error) || !makeFolders(error)) return false;

    fetcher_ = new DocumentFetcher(*network_, 30000, this);
    playlistCopies_ = new SourceCopies(*fetcher_, options_.sourceCacheDir, PlaylistLimits{}.bytes, {}, this);
    guideCopies_ = new SourceCopies(*fetcher_, options_.sourceCacheDir, kMaxGuideBytes, {}, this);
    logos_ = new LogoStore(*fetcher_, logoFolder(), this);
    accountCopies_ = new AccountCopies(*fetcher_, options_.sourceCacheDir, {}, this);
    playlists_ = new PlaylistSources(options_.playlists, options_.playlistFolder, *playlistCopies_, *accountCopies_,
                                     userChannels_, this);
    guides_ = new GuideSources(options_.guides, *guideCopies_, guideBook_, this);
    connect(playlists_, &PlaylistSources::changed, this, [this] {
        // Guides follow the playlists' guide addresses and the longest archive among the user's
        // channels.
        guides_->setPlaylistGuides(userChannels_.guideAddresses(), longestArchiveDays(userChannels_));
        logos_->want(userChannels_);
        QString builtinError;
        // A failure to start the built-in channels here is only logged, not returned.
        if (!offerBuiltin(&builtinError)) logLine(builtinError);
        // Made at once: the page may be waiting for the list since the start.
        listChanged_.stop();
        site_->userListChanged();
    });
    // Logos come in by the hundred: the list is made anew once they pause.
    listChanged_.setSingleShot(true);
    // Each arrival restarts the timer, so a burst of logos rebuilds the list once, 300 ms after
    // the last.
    listChanged_.setInterval(300);
    connect(&listChanged_, &QTimer::timeout, this, [this] { site_->userListChanged(); });
    // A guide comes once in a while, not by the hundred: the list has it at once, so that it
    // shows now and next from the first time it is asked for after the guide was read.
    connect(guides_, &GuideSources::changed, this, [this] {
        listChanged_.stop();
        site_->userListChanged();
    });
    // qOverload<> picks the argument-less start among QTimer's overloads.
    connect(logos_, &LogoStore::arrived, &listChanged_, qOverload<>(&QTimer::start));

    logLine(QStringLiteral("pages on http://127.0.0.1:%1/, maker's site on http://127.0.0.1:%2/, radio on "
                           "http://127.0.0.1:%3/; playlists from %4")
                .arg(options_.port)
                .arg(options_.makerPort)
                .arg(options_.icecastPort)
                .arg(options_.playlistFolder));
    playlists_->start();
    // The built-in channels are decided now: with no playlist sources they are offered, and a
    // missing ffmpeg makes start fail.
    return offerBuiltin(error);
}

bool ChannelService::builtinOffered() const {
    // Offered when the options ask for them or the user has no playlist source.
    return options_.builtinChannels || playlists_->sources().isEmpty();
}

QString ChannelService::logoFolder() const {
    return options_.sourceCacheDir + QStringLiteral("/logos");
}

bool ChannelService::offerBuiltin(QString* error) {
    // Nothing to do when the state already matches: running and offered, or stopped and not
    // offered.
    if (builtinOffered() == (builtin_ != nullptr)) return true;
    // Running but no longer offered: deleting the object ends them.
    if (builtin_) {
        logLine(QStringLiteral("built-in channels off: the user has playlists"));
        delete builtin_;
        builtin_ = nullptr;
        return true;
    }
    if (const QString missing = missingTool(tools_); !missing.isEmpty()) {
        *error = QStringLiteral("the built-in channels cannot start: %1").arg(missing);
        return false;
    }
    // The site reads builtin_ through the getter given in takePorts, so switching it needs no call
    // to the site.
    builtin_ = new BuiltinChannels({tools_.ffmpeg, options_.cacheDir}, this);
    connect(builtin_, &BuiltinChannels::failed, this, &ChannelService::failed);
    builtin_->start();
    logLine(QStringLiteral("built-in channels on"));
    return true;
}

// The site is made before playlists_ exists, so its playlist check tests playlists_ for null.
bool ChannelService::takePorts(QString* error) {
    network_ = new CheckedNetwork(systemResolver(), this);
    relay_ = new StreamRelay(userChannels_, *network_, this);
    site_ = std::make_unique<Site>(
        Site::Ports{options_.port, options_.makerPort, options_.icecastPort},
        [this]() -> const BuiltinChannels* { return builtin_; }, userChannels_,
        UserListParts{guideBook_, favourites_,
                      [folder = logoFolder()](const QString& address) { return fetchedLogoFile(folder, address); },
                      [this] { return builtin_ != nullptr; }, [this] { return playlists_ && !playlists_->sources().isEmpty(); }},
        *relay_);
    // Each port also answers to the address the player is built with for it.
    serviceServer_ = new HttpServer(
        QStringLiteral("pages"), [this](const HttpRequest& request) { return site_->answerService(request); },
        QStringLiteral(LUMEQ_SERVICE_HOST), this);
    makerServer_ = new HttpServer(
        QStringLiteral("maker's site"), [this](const HttpRequest& request) { return site_->answerMaker(request); },
        QStringLiteral(LUMEQ_MAKER_SITE), this);
    radioServer_ = new HttpServer(
        QStringLiteral("radio"), [this](const HttpRequest& request) { return site_->answerRadio(request); },
        {}, this);
    // && stops at the first port that cannot be listened on, leaving that call's error.
    return serviceServer_->listenOnLoopback(options_.port, error)
           && makerServer_->listenOnLoopback(options_.makerPort, error)
           && radioServer_->listenOnLoopback(options_.icecastPort, error);
}

bool ChannelService::makeFolders(QString* error) {
    if (!QDir().mkpath(options_.cacheDir) || !QFileInfo(options_.cacheDir).isWritable()) {
        *error = QStringLiteral("cannot write the cache folder %1").arg(options_.cacheDir);
        return false;
    }
    // The copies of fetched playlists and guides hold their addresses' accounts and tokens as
    // the provider wrote them: for the user alone.
    if (!QDir().mkpath(options_.sourceCacheDir) ||
        !QFile::setPermissions(options_.sourceCacheDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        *error = QStringLiteral("cannot make the folder %1 the user's alone").arg(options_.sourceCacheDir);
        return false;
    }
    return true;
}

void ChannelService::stop() {
    // Each part is checked because start may have failed before making it.
    if (playlists_) playlists_->stop();
    if (guides_) guides_->stop();
    if (site_) site_->stop();
    if (builtin_) builtin_->stop();
}

}  // namespace lumeq::service
