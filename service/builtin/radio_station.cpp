/*
 * Runs a radio channel. ffmpeg's standard output goes to an IcecastSource, which opens when the
 * process starts. Each time that source opens, sendTitle asks icecast2's admin metadata call to
 * take the channel's name as the title, retrying every 500 ms. The first accepted title marks the
 * station on air. launch holds ffmpeg back until the IcecastServer reports ready.
 */
#include "builtin/radio_station.h"

#include <QNetworkReply>
#include <QUrlQuery>

#include "base/log.h"
#include "builtin/live_arguments.h"
#include "builtin/stream_addresses.h"

namespace lumeq::service {

namespace {

// The mount exists only once the source has connected: ask again until it does.
constexpr int retryMs = 500;
// Forty tries 500 ms apart give the mount about twenty seconds to appear.
constexpr int tries = 40;

}  // namespace

RadioStation::RadioStation(const Channel& channel, QString ffmpeg, const IcecastServer& icecast, QObject* parent)
    : LiveChannel(channel, std::move(ffmpeg), parent),
      icecast_(icecast),
      source_({icecast.settings().port, QString::fromLatin1(QUrl::toPercentEncoding(streamPath(channel), "/")),
               icecast.settings().sourcePassword, channel.name, channel.about}) {
    retry_.setInterval(retryMs);
    retry_.setSingleShot(true);
    connect(&retry_, &QTimer::timeout, this, &RadioStation::sendTitle);
    // Every (re)connect resets the tries and waits one interval before the first attempt.
    connect(&source_, &IcecastSource::opened, this, [this] {
        triesLeft_ = tries;
        retry_.start();
    });
}

QStringList RadioStation::liveArguments(const QString& loop) const {
    return radioSourceArguments(loop);
}

void RadioStation::watch(ChildProcess& live) {
    live.keepStandardOutput();
    connect(&live.process(), &QProcess::readyReadStandardOutput, this,
            [this, &live] { source_.feed(live.process().readAllStandardOutput()); });
    connect(&live, &ChildProcess::started, &source_, &IcecastSource::open);
}

void RadioStation::launch(ChildProcess& live) {
    if (icecast_.isReady())
        live.start();
    else
        connect(&icecast_, &IcecastServer::ready, &live, &ChildProcess::start, Qt::SingleShotConnection);
}

void RadioStation::sendTitle() {
    QUrl url(QStringLiteral("http://127.0.0.1:%1/admin/metadata").arg(icecast_.settings().port));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("mount"), QString::fromLatin1(QUrl::toPercentEncoding(streamPath(channel()))));
    query.addQueryItem(QStringLiteral("mode"), QStringLiteral("updinfo"));
    query.addQueryItem(QStringLiteral("song"), QString::fromLatin1(QUrl::toPercentEncoding(channel().name)));
    query.addQueryItem(QStringLiteral("charset"), QStringLiteral("UTF-8"));
    url.setQuery(query);
    QNetworkRequest request(url);
    // Basic authentication of "admin:" plus the admin password, base64-encoded.
    request.setRawHeader("Authorization",
                         "Basic " + (QStringLiteral("admin:") + icecast_.settings().adminPassword).toUtf8().toBase64());
    QNetworkReply* reply = network_.get(request);
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        // Only a reply body holding <return>1</return> counts as accepted; any other reply, a
        // failed request included, uses up one try.
        if (reply->readAll().contains("<return>1</return>")) {
            logLine(QStringLiteral("%1: title set").arg(channel().name));
            markOnAir();
            return;
        }
        // When the tries run out, the title stays unset and this connect does not mark the station
        // on air.
        if (--triesLeft_ > 0)
            retry_.start();
        else
            logLine(QStringLiteral("%1: icecast2 did not take the title").arg(channel().name));
    });
}

}  // namespace lumeq::service
