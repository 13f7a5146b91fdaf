#include "site/picks.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>

#include "playlists/channel_archive.h"
#include "playlists/channel_link.h"

namespace lumeq::service {

namespace {

const QByteArray text = "text/plain; charset=utf-8";

// A connection gone quiet is found out by the next write; an idle one is kept by it.
constexpr int kKeepAliveMs = 20000;

// The canonical path and query of the link, or empty when it is not a link of a channel of the
// lists as the service itself makes them.
QString channelPathOf(const QString& link, const UserChannels& channels, const QString& root) {
    if (!link.startsWith(root + QStringLiteral("/ch/"))) return {};
    const QString rest = link.mid(root.size());
    const QStringList parts = rest.split(QLatin1Char('/'));
    const PlaylistEntry* entry = parts.size() >= 4 ? channels.find(parts[2]) : nullptr;
    if (!entry || !entry->playable) return {};
    QString path = channelPath(parts[2], *entry);
    if (const std::optional<ArchiveAsk> ask = archiveAskOf(rest.toUtf8())) path += archiveQuery(*ask);
    return path == rest ? path : QString();
}

// The id of the built-in channel whose stream address, as the list gives it, is the link; empty
// for any other.
QString builtinIdOf(const QString& link, const Endpoints& endpoints) {
    for (const Channel& channel : channelCatalog())
        if (streamAddress(channel, endpoints) == link) return builtinChannelId(channel);
    return {};
}

}  // namespace

Picks::Picks(QObject* parent) : QObject(parent) {
    keepAlive_.setInterval(kKeepAliveMs);
    connect(&keepAlive_, &QTimer::timeout, this, [this] { tell(":\n\n"); });
}

size_t Picks::listeners() {
    std::erase_if(listeners_, [](const QPointer<QTcpSocket>& socket) {
        return !socket || socket->state() != QAbstractSocket::ConnectedState;
    });
    return listeners_.size();
}

HttpResponse Picks::listen(const HttpRequest& request) {
    // The Host is one of the service's own (the gate saw to it); a page of another site that
    // opens the stream names its own origin.
    const QByteArray origin = request.header("origin");
    if (!origin.isEmpty() && origin.toLower() != "http://" + request.header("host").toLower())
        return httpResponse(403, text, "Picks are told to the service's own pages only\n");
    if (listeners() >= kMostListeners) return httpResponse(503, text, "Enough pages listen already\n");
    HttpResponse events;
    events.contentType = "text/event-stream";
    events.headers = {{"Cache-Control", "no-cache"}, {"X-Content-Type-Options", "nosniff"}};
    events.stream = [this](QTcpSocket* socket) {
        // A page that lost the stream asks again soon.
        socket->write("retry: 2000\n\n");
        listeners_.emplace_back(socket);
        keepAlive_.start();
    };
    return events;
}

HttpResponse Picks::pick(const HttpRequest& request, const UserChannels& channels, bool builtinListed,
                         const Endpoints& endpoints) {
    const QString link = QJsonDocument::fromJson(request.body).object().value(QStringLiteral("link")).toString();
    QString told = channelPathOf(link, channels, serviceRoot(endpoints));
    if (told.isEmpty() && builtinListed) told = builtinIdOf(link, endpoints);
    if (told.isEmpty()) return httpResponse(400, text, "{\"link\": <a channel link of the lists>}\n");
    tell("data: " + told.toUtf8() + "\n\n");
    return httpResponse(200, "application/json",
                        QJsonDocument(QJsonObject{{QStringLiteral("told"), qint64(listeners())}}).toJson(QJsonDocument::Compact));
}

void Picks::tell(const QByteArray& event) {
    if (listeners() == 0) {
        keepAlive_.stop();
        return;
    }
    for (const QPointer<QTcpSocket>& socket : listeners_) socket->write(event);
}

}  // namespace lumeq::service
