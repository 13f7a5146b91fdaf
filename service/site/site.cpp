#include "site/site.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include "base/regular_file.h"
#include "builtin/builtin_channels.h"
#include "builtin/clocked_stream.h"
#include "builtin/hls_loop.h"
#include "net/icy.h"
#include "playlists/channel_archive.h"
#include "playlists/favourites.h"
#include "playlists/user_channels.h"
#include "relay/stream_relay.h"
#include "site/guide_json.h"
#include "site/logo_store.h"
#include "site/pages.h"
#include "site/picks.h"
#include "site/user_list_json.h"

namespace lumeq::service {

namespace {

// The list of fifty thousand channels is made in a couple of seconds at most.
constexpr int kStopWaitMs = 2000;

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

Site::Site(Ports ports, std::function<const BuiltinChannels*()> builtin, const UserChannels& userChannels,
           UserListParts userList, StreamRelay& relay)
    : ports_(ports),
      builtin_(std::move(builtin)),
      userChannels_(userChannels),
      userList_(std::move(userList)),
      relay_(relay),
      listJson_(std::make_unique<UserListJson>([this] { return userListParts(); })),
      picks_(std::make_unique<Picks>()) {}

Site::~Site() = default;

HttpResponse Site::answerService(const HttpRequest& request) const {
    const Endpoints endpoints = endpointsFor(request, ports_.service, ports_.icecast);
    const QString& path = request.path;
    if (path == QLatin1String("/livetv/favourites")) {
        if (request.method != "POST") return httpResponse(405, text, "POST only\n");
        return setFavourite(request);
    }
    if (path == QLatin1String("/livetv/pick")) {
        if (request.method != "POST") return httpResponse(405, text, "POST only\n");
        return picks_->pick(request, userChannels_, builtinListed(), endpoints);
    }
    if (request.method == "POST") return httpResponse(405, text, "GET and HEAD only\n");

    if (path == QLatin1String("/")) return httpResponse(200, html, homePage());
    if (path == QLatin1String("/livetv/guide.json"))
        return guideAnswer(request, userChannels_, userList_.guide, QDateTime::currentSecsSinceEpoch());
    if (path == QLatin1String("/livetv/events")) return picks_->listen(request);
    if (path == QLatin1String("/livetv/list1.php")) {
        // The built-in list, a handful of channels the service always has at hand, comes in the
        // page for its first paint. The user's channels travel only as the JSON the page fetches.
        const QByteArray builtinList = userList_.hasPlaylists()
                                           ? QByteArray()
                                           : channelListJson(userListParts(), endpoints, QDateTime::currentSecsSinceEpoch());
        HttpResponse page = httpResponse(200, html, listPage(builtinList));
        page.headers = {{"Cache-Control", "no-cache"}};
        return page;
    }
    if (path == QLatin1String("/livetv/channels.js")) {
        // Asked again with each page, so that a page and its script are of the same service.
        HttpResponse script = httpResponse(200, "text/javascript; charset=utf-8", channelsScript());
        script.headers = {{"Cache-Control", "no-cache"}};
        return script;
    }
    if (path == QLatin1String("/livetv/list1.json")) {
        // ?first=N: the first screenful, which a big list's page shows before the rest has come;
        // a screenful is quickly made, here. Before the playlists are read, the whole list once
        // they are.
        const int first = QUrlQuery(QUrl(QString::fromUtf8(request.target)).query()).queryItemValue(QStringLiteral("first")).toInt();
        if (first > 0 && listJson_->ready())
            return userListResponse(channelListJson(userListParts(), endpoints, QDateTime::currentSecsSinceEpoch(), first));
        return listJson_->answer(endpoints, request.method == "HEAD");
    }
    if (path.startsWith(QLatin1String("/logo/"))) return logo(path.mid(6));
    if (path == QLatin1String("/reklam/reklam1.php")) return httpResponse(200, html, advertPage());
    if (path == QLatin1String("/help/help.php")) return httpResponse(200, html, helpPage(endpoints));

    if (path.startsWith(QLatin1String("/ch/"))) return userChannel(request);
    if (path.startsWith(QLatin1String("/relay/"))) return relay_.answer(request);
    if (const Channel* channel = channelAtPath(path))
        return channel->kind == ChannelKind::HlsTv ? hlsPlaylist(*channel, request)
                                                   : clockedStream(*channel, request, "video/mp2t");
    static const QRegularExpression segment(QStringLiteral(R"(^/live/([a-z0-9\-]+)-(\d{1,15})\.ts$)"));
    if (const QRegularExpressionMatch match = segment.match(path); match.hasMatch())
        return hlsSegment(match.captured(1), match.captured(2).toLongLong());
    return notFound();
}

// "/ch/<id>/<name>": the link's last segment names the channel for the player's title line,
// and the player follows on to the stream, or to the relay when the stream wants headers.
// With "?utc=<start>&end=<end>", to that programme in the channel's archive, while the archive
// holds it.
HttpResponse Site::userChannel(const HttpRequest& request) const {
    const QStringList parts = request.path.split(QLatin1Char('/'));
    const PlaylistEntry* entry = parts.size() >= 4 ? userChannels_.find(parts[2]) : nullptr;
    if (!entry || !entry->playable) return notFound();
    QString address = entry->address;
    QString relayed = StreamRelay::channelPath(parts[2]);
    if (const std::optional<ArchiveAsk> ask = archiveAskOf(request.target)) {
        address = archiveAddress(*entry, *ask, QDateTime::currentSecsSinceEpoch());
        if (address.isEmpty()) return notFound();
        relayed += archiveQuery(*ask);
    }
    HttpResponse response = httpResponse(302, {}, {});
    response.headers = {{"Location", wantsRequestHeaders(*entry) ? relayed.toUtf8() : QUrl(address).toEncoded()},
                        {"Cache-Control", "no-cache"}};
    return response;
}

HttpResponse Site::answerMaker(const HttpRequest& request) const {
    if (request.path != QLatin1String("/")) return notFound();
    Endpoints service = endpointsFor(request, ports_.service, ports_.icecast);
    service.port = ports_.service;
    return httpResponse(200, html, makerPage(service));
}

HttpResponse Site::answerRadio(const HttpRequest& request) const {
    if (request.method == "POST") return httpResponse(405, text, "GET and HEAD only\n");
    const Channel* station = stationAtPath(request.path);
    return station ? clockedStream(*station, request, "audio/mpeg") : notFound();
}

HttpResponse Site::hlsPlaylist(const Channel& channel, const HttpRequest& request) const {
    const BuiltinChannels* builtin = builtin_();
    if (!builtin) return notFound();  // the built-in channels are off
    const HlsLoop* hls = builtin->hls(channel);
    if (!hls) return httpResponse(503, text, "Kanal hazırlanıyor, biraz sonra yeniden deneyin.\n");
    HttpResponse response = httpResponse(200, "application/vnd.apple.mpegurl", hls->playlist(wallClockTicks()));
    response.headers = {{"Cache-Control", "no-cache"}, {"icy-name", channel.name.toUtf8()}};
    if (wantsIcy(request)) {
        // The whole playlist, then one metadata block: a player that asked for ICY metadata
        // takes the channel's name as the media title.
        response.headers.append({"icy-metaint", QByteArray::number(response.body.size())});
        response.body = IcyInterleaver(response.body.size(), channel.name).wrap(response.body);
    }
    return response;
}

HttpResponse Site::hlsSegment(const QString& slug, qint64 number) const {
    const BuiltinChannels* builtin = builtin_();
    for (const Channel* channel : channelsOfKind(ChannelKind::HlsTv)) {
        const HlsLoop* hls = builtin && channel->slug == slug ? builtin->hls(*channel) : nullptr;
        // A segment that has not begun yet is not there yet.
        if (const QByteArray segment = hls ? hls->segment(number, wallClockTicks()) : QByteArray(); !segment.isEmpty())
            return httpResponse(200, "video/mp2t", segment);
    }
    return notFound();
}

Endpoints Site::playerEndpoints() const {
    return {QStringLiteral("127.0.0.1"), ports_.service, ports_.icecast};
}

void Site::userListChanged() {
    listJson_->changed(playerEndpoints());
}

void Site::stop() {
    listJson_->stop(kStopWaitMs);
}

ChannelListParts Site::userListParts() const {
    return {userChannels_, userList_.guide, userList_.favourites,
            [logoFile = userList_.logoFile](const QString& address) { return !logoFile(address).isEmpty(); },
            [builtinOn = builtinListed()] { return builtinOn; }};
}

bool Site::builtinListed() const {
    // Without a playlist the built-in channels are the whole list.
    return userList_.builtinOffered() || !userList_.hasPlaylists();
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
    listJson_->changed(playerEndpoints());
    return httpResponse(200, json, QJsonDocument(QJsonObject{{QStringLiteral("favourites"),
                                                              QJsonArray::fromStringList(userList_.favourites.ids())}})
                                       .toJson(QJsonDocument::Compact));
}

HttpResponse Site::logo(const QString& id) const {
    const PlaylistEntry* entry = userChannels_.find(id);
    QFile file;
    if (!entry || openRegularFile(userList_.logoFile(entry->logo), file) != FileOpening::Opened) return notFound();
    const QByteArray picture = file.read(LogoStore::kMaxLogoBytes);
    HttpResponse response = httpResponse(200, pictureType(picture), picture);
    if (response.contentType.isEmpty()) return notFound();
    // A picture and nothing else, even when opened on its own.
    response.headers = {{"Cache-Control", "max-age=86400"},
                        {"X-Content-Type-Options", "nosniff"},
                        {"Content-Security-Policy", "default-src 'none'"}};
    return response;
}

HttpResponse Site::clockedStream(const Channel& channel, const HttpRequest& request, const QByteArray& type) const {
    const BuiltinChannels* builtin = builtin_();
    ClockedStream* stream = builtin ? builtin->stream(channel) : nullptr;
    if (!builtin) return notFound();  // the built-in channels are off
    if (!stream) return httpResponse(503, text, "Kanal hazırlanıyor, biraz sonra yeniden deneyin.\n");
    const bool icy = wantsIcy(request);
    HttpResponse response;
    response.contentType = type;
    response.headers = {{"Cache-Control", "no-cache"}, {"icy-name", channel.name.toUtf8()}};
    if (channel.kind == ChannelKind::Radio)
        response.headers += {{"icy-description", channel.about.toUtf8()}, {"icy-pub", "0"}};
    if (icy) response.headers.append({"icy-metaint", QByteArray::number(ClockedStream::kIcyInterval)});
    response.stream = [stream, icy](QTcpSocket* socket) { stream->addClient(socket, icy); };
    return response;
}

}  // namespace lumeq::service
