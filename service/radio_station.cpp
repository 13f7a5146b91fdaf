/*
 * Runs a radio station as a live channel that sends to a local icecast2. launch holds the ffmpeg
 * source back until icecast2 is ready. Each time the source starts, watch resets the try count and
 * arms a single-shot timer. The timer calls sendTitle, which asks icecast's admin metadata call to
 * set the station's name as the song title. A refused answer re-arms the timer until the title is
 * taken, which marks the station on air, or until the tries run out.
 */
#include "radio_station.h"

#include <QNetworkReply>
#include <QUrlQuery>

#include "live_arguments.h"
#include "log.h"
#include "stream_addresses.h"

namespace lumeq::service {

namespace {

// The mount exists only once the source has connected: ask again until it does.
constexpr int retryMs = 500;
// 40 tries 500 ms apart: about 20 seconds of asking before giving up.
constexpr int tries = 40;

}  // namespace

RadioStation::RadioStation(const Channel& channel, QString ffmpeg, const IcecastServer& icecast, QObject* parent)
    : LiveChannel(channel, std::move(ffmpeg), parent), icecast_(icecast) {
    retry_.setInterval(retryMs);
    retry_.setSingleShot(true);
    // Single-shot: each failed answer starts the timer again explicitly, so only one request is
    // pending at a time.
    connect(&retry_, &QTimer::timeout, this, &RadioStation::sendTitle);
}

QStringList RadioStation::liveArguments(const QString& loop) const {
    return radioSourceArguments(channel(), loop, icecast_.settings().port, icecast_.settings().sourcePassword);
}

void RadioStation::watch(ChildProcess& source) {
    // Fires on every start, including restarts, so each new connection gets a fresh set of tries.
    connect(&source, &ChildProcess::started, this, [this] {
        triesLeft_ = tries;
        retry_.start();
    });
}

void RadioStation::launch(ChildProcess& source) {
    if (icecast_.isReady())
        source.start();
    else
        connect(&icecast_, &IcecastServer::ready, &source, &ChildProcess::start, Qt::SingleShotConnection);
}

void RadioStation::sendTitle() {
    // The admin call goes to icecast2 on the loopback address, on the port from its settings.
    QUrl url(QStringLiteral("http://127.0.0.1:%1/admin/metadata").arg(icecast_.settings().port));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("mount"), QString::fromLatin1(QUrl::toPercentEncoding(streamPath(channel()))));
    query.addQueryItem(QStringLiteral("mode"), QStringLiteral("updinfo"));
    query.addQueryItem(QStringLiteral("song"), QString::fromLatin1(QUrl::toPercentEncoding(channel().name)));
    query.addQueryItem(QStringLiteral("charset"), QStringLiteral("UTF-8"));
    url.setQuery(query);
    QNetworkRequest request(url);
    // HTTP Basic authentication of "admin:" plus the admin password, Base64-encoded.
    request.setRawHeader("Authorization",
                         "Basic " + (QStringLiteral("admin:") + icecast_.settings().adminPassword).toUtf8().toBase64());
    QNetworkReply* reply = network_.get(request);
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        // Only a body containing "<return>1</return>" counts as taken; an error answer or an empty
        // body counts as refused.
        if (reply->readAll().contains("<return>1</return>")) {
            logLine(QStringLiteral("%1: title set").arg(channel().name));
            markOnAir();
            return;
        }
        // After the last try the station is left off air and only the log says so.
        if (--triesLeft_ > 0)
            retry_.start();
        else
            logLine(QStringLiteral("%1: icecast2 did not take the title").arg(channel().name));
    });
}

}  // namespace lumeq::service
