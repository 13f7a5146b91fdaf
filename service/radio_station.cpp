#include "radio_station.h"

#include "live_arguments.h"
#include "log.h"
#include "stream_addresses.h"

#include <QNetworkReply>
#include <QUrlQuery>

namespace {

// The mount exists only once the source has connected: ask again until it does.
constexpr int retryMs = 500;
constexpr int tries = 40;

}  // namespace

RadioStation::RadioStation(const Channel& channel, QString ffmpeg, IcecastAccess icecast, QObject* parent)
    : QObject(parent), channel_(channel), ffmpeg_(std::move(ffmpeg)), icecast_(std::move(icecast)) {
    retry_.setInterval(retryMs);
    retry_.setSingleShot(true);
    connect(&retry_, &QTimer::timeout, this, &RadioStation::sendTitle);
}

void RadioStation::start(const QString& loop) {
    source_ = new ChildProcess(channel_.name, ffmpeg_,
                               radioSourceArguments(channel_, loop, icecast_.port, icecast_.sourcePassword), this);
    connect(source_, &ChildProcess::started, this, [this] {
        triesLeft_ = tries;
        retry_.start();
    });
    source_->start();
}

void RadioStation::sendTitle() {
    QUrl url(QStringLiteral("http://127.0.0.1:%1/admin/metadata").arg(icecast_.port));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("mount"), QString::fromLatin1(QUrl::toPercentEncoding(streamPath(channel_))));
    query.addQueryItem(QStringLiteral("mode"), QStringLiteral("updinfo"));
    query.addQueryItem(QStringLiteral("song"), QString::fromLatin1(QUrl::toPercentEncoding(channel_.name)));
    query.addQueryItem(QStringLiteral("charset"), QStringLiteral("UTF-8"));
    url.setQuery(query);
    QNetworkRequest request(url);
    request.setRawHeader("Authorization",
                         "Basic " + (QStringLiteral("admin:") + icecast_.adminPassword).toUtf8().toBase64());
    QNetworkReply* reply = network_.get(request);
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        if (reply->readAll().contains("<return>1</return>")) {
            logLine(QStringLiteral("%1: title set").arg(channel_.name));
            if (!onAir_) {
                onAir_ = true;
                emit onAir();
            }
            return;
        }
        if (--triesLeft_ > 0)
            retry_.start();
        else
            logLine(QStringLiteral("%1: icecast2 did not take the title").arg(channel_.name));
    });
}
