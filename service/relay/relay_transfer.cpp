/*
 * Moves one upstream answer to a relay client through the stages Waiting, Playlist or Passing,
 * then Done. The fetch hands over its reply in take. The first data decides between buffering an
 * HLS playlist, rewritten and answered whole when the reply ends, and passing everything else
 * through as it arrives. pump copies only while the client's write queue is short and runs again
 * on bytesWritten, so a slow client slows the reading. Setting Done makes every later signal a
 * no-op.
 */
#include "relay/relay_transfer.h"

#include <QNetworkReply>
#include <QTcpSocket>

#include "base/log.h"
#include "net/checked_network.h"
#include "net/http_server.h"
#include "relay/hls_rewrite.h"
#include "relay/relay_content.h"

namespace lumeq::service {

namespace {

constexpr qint64 readChunk = 64 * 1024;

}  // namespace

RelayTransfer::RelayTransfer(CheckedFetch* fetch, QTcpSocket* client, bool headOnly,
                             std::function<QString(const QUrl&)> relayed)
    : QObject(client), fetch_(fetch), client_(client), headOnly_(headOnly), relayed_(std::move(relayed)) {
    fetch->setParent(this);
    connect(fetch, &CheckedFetch::answered, this, &RelayTransfer::take);
    // The fetch has logged why.
    connect(fetch, &CheckedFetch::refused, this, [this](CheckedFetch::Refusal, const QString& why) {
        // A refused fetch answers the client 502 with the refusal's reason as the body.
        answer(502, "text/plain; charset=utf-8", why.toUtf8() + '\n');
    });
    // Each write the client finishes lets pump send more.
    connect(client, &QTcpSocket::bytesWritten, this, &RelayTransfer::pump);
    connect(client, &QTcpSocket::disconnected, fetch, &CheckedFetch::abort);
}

void RelayTransfer::take(QNetworkReply* reply) {
    reply_ = reply;
    connect(reply, &QNetworkReply::readyRead, this, &RelayTransfer::upstreamData);
    connect(reply, &QNetworkReply::finished, this, &RelayTransfer::upstreamFinished);
    // The reply may have finished or buffered data before these connections existed, so it is
    // handled at once.
    if (reply->isFinished()) upstreamFinished();
    else if (reply->bytesAvailable() > 0) upstreamData();
}

bool RelayTransfer::upstreamFailed() const {
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A reply with no HTTP status (0) counts as failed as well.
    return reply_->error() != QNetworkReply::NoError || status < 200 || status >= 300;
}

void RelayTransfer::upstreamData() {
    if (stage_ == Stage::Waiting) {
        // Nothing is sent for a failing answer until it ends; upstreamFinished then reports the
        // status or error.
        if (upstreamFailed()) return;  // its end says why
        const QByteArray type = reply_->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        // peek leaves the bytes in the reply, so a stream that is not a playlist is still passed
        // on from its first byte.
        if (isHlsPlaylist(type, reply_->peek(64)))
            stage_ = Stage::Playlist;
        else
            startPassing();
    }
    if (stage_ == Stage::Playlist) {
        playlist_ += reply_->readAll();
        // fail sets Done, so the later finished signal is ignored.
        if (playlist_.size() > maxPlaylistBytes) fail(QStringLiteral("the playlist is larger than %1 bytes").arg(maxPlaylistBytes));
    } else if (stage_ == Stage::Passing) {
        pump();
    }
}

void RelayTransfer::upstreamFinished() {
    if (stage_ == Stage::Done) return;
    // Once passing, the head has already gone to the client, so the end only drains what remains.
    if (stage_ != Stage::Passing && upstreamFailed()) {
        const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        fail(status > 0 ? QStringLiteral("the stream's server answered %1").arg(status) : reply_->errorString());
        return;
    }
    // A reply that ends before any data arrived is classified now, from its type alone.
    if (stage_ == Stage::Waiting) upstreamData();
    if (stage_ == Stage::Playlist) {
        playlist_ += reply_->readAll();
        // The fetched address serves as the base that relative URIs resolve against.
        answer(200, "application/vnd.apple.mpegurl", rewriteHlsPlaylist(playlist_, fetch_->url(), relayed_));
    } else if (stage_ == Stage::Passing) {
        pump();
    }
}

void RelayTransfer::startPassing() {
    stage_ = Stage::Passing;
    HttpResponse head;
    head.contentType = relayedContentType(reply_->header(QNetworkRequest::ContentTypeHeader).toByteArray());
    head.stream = [](QTcpSocket*) {};  // no length: the client reads until the end
    head.headers = {{"Cache-Control", "no-cache"}};
    guardRelayAnswer(head);
    client_->write(responseHead(head, true));
    // A HEAD request gets only the head; the upstream transfer is then stopped.
    if (headOnly_) {
        stage_ = Stage::Done;
        client_->disconnectFromHost();
        fetch_->abort();
    }
}

void RelayTransfer::pump() {
    if (stage_ != Stage::Passing || !client_ || !reply_) return;
    // Writes in 64 KiB chunks while fewer than clientBacklog bytes are queued; the rest waits in
    // the reply until bytesWritten calls pump again.
    while (client_->bytesToWrite() < clientBacklog && reply_->bytesAvailable() > 0)
        client_->write(reply_->read(readChunk));
    // The transfer ends only when the reply has finished and all its bytes have been read.
    if (reply_->isFinished() && reply_->bytesAvailable() == 0) {
        stage_ = Stage::Done;
        client_->disconnectFromHost();  // after what is still queued for it
    }
}

void RelayTransfer::answer(int status, const QByteArray& contentType, const QByteArray& body) {
    // Done is set first so any signal that arrives afterwards changes nothing.
    stage_ = Stage::Done;
    HttpResponse response = httpResponse(status, contentType, body);
    guardRelayAnswer(response);
    client_->write(responseHead(response, true));
    // HEAD requests receive the head without the body.
    if (!headOnly_) client_->write(body);
    client_->disconnectFromHost();
}

void RelayTransfer::fail(const QString& why) {
    logLine(QStringLiteral("relay: %1: %2").arg(fetch_->url().host(), why));
    answer(502, "text/plain; charset=utf-8", why.toUtf8() + '\n');
    // The upstream is aborted after the client has its answer.
    fetch_->abort();
}

}  // namespace lumeq::service
