#pragma once
// The whole service: the web ports (pages, maker's site, radio), the user's playlists and
// guides, and the built-in channels while they are offered.
#include <QObject>
#include <QTimer>

#include <memory>

#include "base/options.h"
#include "guide/guide_book.h"
#include "playlists/favourites.h"
#include "playlists/user_channels.h"
#include "site/site.h"

namespace lumeq::service {

class AccountCopies;
class CheckedNetwork;
class BuiltinChannels;
class DocumentFetcher;
class GuideSources;
class HttpServer;
class LogoStore;
class PlaylistSources;
class SourceCopies;
class StreamRelay;

struct Tools {
    QString ffmpeg;  // encodes the built-in channels' loops
};

// The helper programs from the PATH; a path is empty when the program is missing.
Tools findTools();
// A message naming the first helper that is missing, or an empty text.
QString missingTool(const Tools& tools);

class ChannelService : public QObject {
    Q_OBJECT
public:
    ChannelService(ServiceOptions options, Tools tools, QObject* parent = nullptr);
    ~ChannelService() override;

    // Takes the ports, reads the playlists and starts the built-in channels when they are
    // offered. False, with the reason, when a port is taken, a folder cannot be made or the
    // built-in channels need a helper that is missing; nothing is left running then.
    bool start(QString* error);
    // Ends every child and waits for them.
    void stop();

signals:
    // Something the service cannot go on without broke (a loop could not be encoded).
    void failed(const QString& message);

private:
    bool makeFolders(QString* error);
    bool takePorts(QString* error);
    bool builtinOffered() const;
    QString logoFolder() const;
    // Starts or stops the built-in channels as the user's playlists come and go.
    bool offerBuiltin(QString* error);

    ServiceOptions options_;
    Tools tools_;
    UserChannels userChannels_;
    CheckedNetwork* network_ = nullptr;
    StreamRelay* relay_ = nullptr;
    GuideBook guideBook_;
    Favourites favourites_;
    std::unique_ptr<Site> site_;
    HttpServer* serviceServer_ = nullptr;
    HttpServer* makerServer_ = nullptr;
    HttpServer* radioServer_ = nullptr;
    DocumentFetcher* fetcher_ = nullptr;
    SourceCopies* playlistCopies_ = nullptr;
    SourceCopies* guideCopies_ = nullptr;
    AccountCopies* accountCopies_ = nullptr;
    PlaylistSources* playlists_ = nullptr;
    GuideSources* guides_ = nullptr;
    LogoStore* logos_ = nullptr;
    BuiltinChannels* builtin_ = nullptr;
    QTimer listChanged_;
};

}  // namespace lumeq::service
