#include "site.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include "hls_channel.h"
#include "favourites.h"
#include "icy.h"
#include "logo_store.h"
#include "pages.h"
#include "stream_relay.h"
#include "ts_broadcast.h"
#include "user_channels.h"

namespace lumeq::service {

namespace {

const QByteArray html = "text/html; charset=utf-8";
const QByteArray json = "application/json";
const QByteArray text = "text/plain; charset=utf-8";

// The host name and port the client used, from its Host header; links in the pages use them,
// so the pages work under each of the service's own names (the server lets no other through,
// see request_gate.h). A missing or odd header gives the address the service listens on.
Endpoints endpointsFor(const HttpRequest& request, quint16 port, quint16 icecastPort) {
    static const QRegularExpression hostShape(QStringLiteral(R"(^([A-Za-z0-9.\-]+|\[[0-9A-Fa-f:.]+\])(?::(\d{1,5}))?$)"));
    const QRegularExpressionMatch match = hostShape.match(QString::fromLatin1(request.header("host")));
    if (!match.hasMatch()) return {QStringLiteral("127.0.0.1"), port, icecastPort};
    const uint asked = match.captured(2).toUInt();
    return {match.captured(1), asked > 0 && asked <= 65535 ? static_cast<quint16>(asked) : port, icecastPort};
}

bool wantsIcy(const HttpRequest& request) {
    return request.header("icy-metadata").trimmed() == "1";
}

HttpResponse notFound() {
    return httpResponse(404, html, notFoundPage());
}

}  // namespace

Site::Site(Ports ports, QString hlsFolder, std::function<TsBroadcast*(const Channel&)> tsStream,
           const UserChannels& userChannels, UserListParts userList, StreamRelay& relay)
    : ports_(ports),
      hlsFolder_(std::move(hlsFolder)),
      tsStream_(std::move(tsStream)),
      userChannels_(userChannels),
      userList_(std::move(userList)),
      relay_(relay) {}

HttpResponse Site::answerService(const HttpRequest& request) const {
    const Endpoints endpoints = endpointsFor(request, ports_.service, ports_.icecast);
    const QString& path = request.path;
    if (path == QLatin1String("/livetv/favourites")) {
        if (request.method != "POST") return httpResponse(405, text, "POST only\n");
        return setFavourite(request);
    }
    if (request.method == "POST") return httpResponse(405, text, "GET and HEAD only\n");

    if (path == QLatin1String("/")) return httpResponse(200, html, homePage(endpoints));
    if (path == QLatin1String("/livetv/list1.php")) {
        // The user's list once they have a playlist; the built-in list, as it always was, before.
        if (userChannels_.sources().isEmpty()) return httpResponse(200, html, listPage(endpoints));
        HttpResponse page = httpResponse(200, html, userListPage());
        page.headers = {{"Cache-Control", "no-cache"}};
        return page;
    }
    if (path == QLatin1String("/livetv/list1.json")) {
        // ?first=N: the first screenful, which a big list's page shows before the rest has come.
        const int first = QUrlQuery(QUrl(QString::fromUtf8(request.target)).query()).queryItemValue(QStringLiteral("first")).toInt();
        HttpResponse list = httpResponse(200, json,
                                         first > 0 ? channelListJson(userListParts(), endpoints, QDateTime::currentSecsSinceEpoch(), first)
                                                   : userListJson(endpoints));
        list.headers = {{"Cache-Control", "no-cache"}, {"X-Content-Type-Options", "nosniff"}};
        return list;
    }
    if (path.startsWith(QLatin1String("/logo/"))) return logo(path.mid(6));
    if (path == QLatin1String("/reklam/reklam1.php")) return httpResponse(200, html, advertPage());
    if (path == QLatin1String("/help/help.php")) return httpResponse(200, html, helpPage(endpoints));

    if (path.startsWith(QLatin1String("/ch/"))) return userChannel(path);
    if (path.startsWith(QLatin1String("/relay/"))) return relay_.answer(request);
    if (const Channel* channel = channelAtPath(path))
        return channel->kind == ChannelKind::HlsTv ? hlsPlaylist(*channel, request) : tsStream(*channel, request);
    static const QRegularExpression segment(QStringLiteral(R"(^/live/([a-z0-9\-]+-\d+\.ts)$)"));
    if (const QRegularExpressionMatch match = segment.match(path); match.hasMatch())
        return hlsSegment(match.captured(1));
    return notFound();
}

// "/ch/<id>/<name>": the link's last segment names the channel for the player's title line,
// and the player follows on to the stream, or to the relay when the stream wants headers.
HttpResponse Site::userChannel(const QString& path) const {
    const QStringList parts = path.split(QLatin1Char('/'));
    const PlaylistEntry* entry = parts.size() >= 4 ? userChannels_.find(parts[2]) : nullptr;
    if (!entry || !entry->playable) return notFound();
    HttpResponse response = httpResponse(302, {}, {});
    response.headers = {{"Location", wantsRequestHeaders(*entry) ? StreamRelay::channelPath(parts[2]).toUtf8()
                                                                 : QUrl(entry->address).toEncoded()},
                        {"Cache-Control", "no-cache"}};
    return response;
}

HttpResponse Site::answerMaker(const HttpRequest& request) const {
    if (request.path != QLatin1String("/")) return notFound();
    Endpoints service = endpointsFor(request, ports_.service, ports_.icecast);
    service.port = ports_.service;
    return httpResponse(200, html, makerPage(service));
}

HttpResponse Site::hlsPlaylist(const Channel& channel, const HttpRequest& request) const {
    QFile file(hlsPlaylistFile(hlsFolder_, channel));
    if (!file.open(QIODevice::ReadOnly))
        return httpResponse(503, "text/plain; charset=utf-8", "Kanal hazırlanıyor, biraz sonra yeniden deneyin.\n");
    HttpResponse response = httpResponse(200, "application/vnd.apple.mpegurl", file.readAll());
    response.headers = {{"Cache-Control", "no-cache"}, {"icy-name", channel.name.toUtf8()}};
    if (wantsIcy(request)) {
        // The whole playlist, then one metadata block: a player that asked for ICY metadata
        // takes the channel's name as the media title.
        response.headers.append({"icy-metaint", QByteArray::number(response.body.size())});
        response.body = IcyInterleaver(response.body.size(), channel.name).wrap(response.body);
    }
    return response;
}

HttpResponse Site::hlsSegment(const QString& fileName) const {
    QFile file(hlsFolder_ + QLatin1Char('/') + fileName);
    if (!file.open(QIODevice::ReadOnly)) return notFound();  // already rotated out of the playlist
    return httpResponse(200, "video/mp2t", file.readAll());
}

void Site::userListChanged() {
    cachedList_.reset();
    userListJson({QStringLiteral("127.0.0.1"), ports_.service, ports_.icecast});
}

ChannelListParts Site::userListParts() const {
    return {userChannels_, userList_.guide, userList_.favourites,
            [this](const QString& address) { return !userList_.logoFile(address).isEmpty(); }, userList_.demoOffered};
}

const QByteArray& Site::userListJson(const Endpoints& endpoints) const {
    // The page picks now and next by its own clock from the programmes sent, so those of a slot
    // serve all of it.
    constexpr qint64 kSlotSeconds = 600;
    const qint64 slot = QDateTime::currentSecsSinceEpoch() / kSlotSeconds;
    if (cachedList_ && cachedList_->slot == slot && cachedList_->endpoints.host == endpoints.host &&
        cachedList_->endpoints.port == endpoints.port && cachedList_->endpoints.icecastPort == endpoints.icecastPort)
        return cachedList_->json;
    cachedList_ = CachedList{endpoints, slot, channelListJson(userListParts(), endpoints, slot * kSlotSeconds)};
    return cachedList_->json;
}

HttpResponse Site::setFavourite(const HttpRequest& request) const {
    const QJsonObject asked = QJsonDocument::fromJson(request.body).object();
    const QString id = asked.value(QStringLiteral("id")).toString();
    const QJsonValue favourite = asked.value(QStringLiteral("favourite"));
    if (!favourite.isBool() || !isChannelId(id)) return httpResponse(400, text, "{\"id\": <channel id>, \"favourite\": true|false}\n");
    // 404, not 400: the request is well made, but names no channel of the lists as they are now,
    // as a channel link with that id would not.
    if (!userChannels_.find(id)) return httpResponse(404, text, "No channel of the lists has that id\n");
    QString error;
    if (!userList_.favourites.set(id, favourite.toBool(), &error)) return httpResponse(500, text, error.toUtf8() + '\n');
    cachedList_.reset();
    return httpResponse(200, json, QJsonDocument(QJsonObject{{QStringLiteral("favourites"),
                                                              QJsonArray::fromStringList(userList_.favourites.ids())}})
                                       .toJson(QJsonDocument::Compact));
}

HttpResponse Site::logo(const QString& id) const {
    const PlaylistEntry* entry = userChannels_.find(id);
    QFile file(entry ? userList_.logoFile(entry->logo) : QString());
    if (!entry || !file.open(QIODevice::ReadOnly)) return notFound();
    const QByteArray picture = file.read(LogoStore::kMaxLogoBytes);
    HttpResponse response = httpResponse(200, pictureType(picture), picture);
    if (response.contentType.isEmpty()) return notFound();
    // A picture and nothing else, even when opened on its own.
    response.headers = {{"Cache-Control", "max-age=86400"},
                        {"X-Content-Type-Options", "nosniff"},
                        {"Content-Security-Policy", "default-src 'none'"}};
    return response;
}

HttpResponse Site::tsStream(const Channel& channel, const HttpRequest& request) const {
    TsBroadcast* broadcast = tsStream_(channel);
    if (!broadcast) return notFound();  // the built-in channels are off
    const bool icy = wantsIcy(request);
    HttpResponse response;
    response.contentType = "video/mp2t";
    response.headers = {{"Cache-Control", "no-cache"}, {"icy-name", channel.name.toUtf8()}};
    if (icy) response.headers.append({"icy-metaint", QByteArray::number(TsBroadcast::icyInterval)});
    response.stream = [broadcast, icy](QTcpSocket* socket) { broadcast->addClient(socket, icy); };
    return response;
}

}  // namespace lumeq::service
