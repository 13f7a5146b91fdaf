/*
 * Downloads a web address into a file and reports the outcome through a callback. fetch() starts a
 * GET whose reply streams into a QSaveFile in bounded pieces and gives up once the size cap is
 * passed. A shared problem text links the lambdas: the first failure recorded there wins, and
 * later data and errors are ignored. The finished handler drains what is left, commits or discards
 * the file, and calls done once with the problem (empty on success) and the response's media type.
 */
#include "document_fetcher.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkReply>
#include <QSaveFile>

#include <memory>

#include "source_notice.h"

namespace lumeq::service {

namespace {

// What arrives is taken and written in pieces of at most this much: a loopback server sends a
// playlist of 32 MB faster than it is written, and all of it at once would hold the event loop.
constexpr qint64 kPieceBytes = 256 * 1024;

// Keeps what comes before any parameters and lowercases it, so "Text/XML; charset=utf-8" becomes
// "text/xml"; with no ';' the whole trimmed value is kept.
QByteArray mediaType(const QVariant& header) {
    QByteArray type = header.toByteArray();
    type.truncate(type.indexOf(';') < 0 ? type.size() : type.indexOf(';'));
    return type.trimmed().toLower();
}

}  // namespace

// A transfer that stalls for stallMs is aborted with OperationCanceledError, which the finished
// handler reports as the address not answering.
DocumentFetcher::DocumentFetcher(int stallMs, QObject* parent) : QObject(parent) {
    manager_.setTransferTimeout(stallMs);
    // Redirects are followed, except ones that would go from https to http.
    manager_.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

// Disconnecting first keeps the finished handlers, which capture this fetcher's callbacks, from
// running during the abort.
DocumentFetcher::~DocumentFetcher() {
    for (QNetworkReply* reply : manager_.findChildren<QNetworkReply*>()) {
        reply->disconnect();
        reply->abort();
    }
}

void DocumentFetcher::fetch(const QString& address, const QString& file, qint64 maxBytes, Done done) {
    const QUrl url(address);
    if (!isWebAddress(address) || !url.isValid()) {
        // Queued, so done never runs before fetch has returned, as it would for a started request.
        QMetaObject::invokeMethod(this, [done] { done({QStringLiteral("geçersiz adres"), {}}); }, Qt::QueuedConnection);
        return;
    }
    // QSaveFile cannot open in a folder that does not exist yet.
    QDir().mkpath(QFileInfo(file).absolutePath());
    auto saved = std::make_shared<QSaveFile>(file);
    if (!saved->open(QIODevice::WriteOnly)) {
        QMetaObject::invokeMethod(
            this, [done] { done({QStringLiteral("önbellek dosyası yazılamıyor"), {}}); }, Qt::QueuedConnection);
        return;
    }
    QNetworkReply* reply = manager_.get(QNetworkRequest(url));
    // Caps Qt's own buffering, so each readyRead hands take() at most kPieceBytes.
    reply->setReadBufferSize(kPieceBytes);
    auto problem = std::make_shared<QString>();
    const auto giveUp = [reply, problem](const QString& why) {
        *problem = why;
        reply->abort();
    };
    connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, maxBytes, giveUp] {
        // A missing Content-Length reads as 0 and passes; take() still enforces the cap as bytes
        // arrive.
        if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > maxBytes)
            giveUp(QStringLiteral("%1 sınırını aşıyor").arg(sizeText(maxBytes)));
    });
    // What has arrived goes to the file as it comes, up to the cap.
    const auto take = [reply, saved, problem, maxBytes, giveUp] {
        // After giving up, any bytes still delivered are dropped.
        if (!problem->isEmpty()) return;
        const QByteArray piece = reply->readAll();
        // Checked before writing, so the file never exceeds maxBytes: with a cap of 1000, 900
        // saved and a 200-byte piece, it gives up.
        if (saved->size() + piece.size() > maxBytes) giveUp(QStringLiteral("%1 sınırını aşıyor").arg(sizeText(maxBytes)));
        else if (saved->write(piece) != piece.size()) giveUp(QStringLiteral("önbellek dosyası yazılamıyor"));
    };
    connect(reply, &QNetworkReply::readyRead, reply, take);
    // With this as the context, the handler is not run once the fetcher is gone.
    connect(reply, &QNetworkReply::finished, this, [reply, saved, problem, take, done] {
        // Deferred because the reply is still emitting finished.
        reply->deleteLater();
        // A reason set by giveUp is kept, although its abort also leaves an error on the reply.
        if (problem->isEmpty() && reply->error() != QNetworkReply::NoError)
            *problem = reply->error() == QNetworkReply::OperationCanceledError
                           ? QStringLiteral("adres yanıt vermedi")
                           : QStringLiteral("adres açılamadı (%1)").arg(reply->errorString());
        // Takes the bytes that arrived after the last readyRead.
        take();
        if (problem->isEmpty()) {
            if (!saved->commit()) *problem = QStringLiteral("önbellek dosyası yazılamıyor");
        } else {
            saved->cancelWriting();
        }
        // The media type is passed on even when the fetch failed.
        done({*problem, mediaType(reply->header(QNetworkRequest::ContentTypeHeader))});
    });
}

}  // namespace lumeq::service
