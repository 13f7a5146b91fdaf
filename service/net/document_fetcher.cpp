#include "net/document_fetcher.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkReply>
#include <QSaveFile>

#include <memory>

#include <unistd.h>

#include "base/amount_text.h"
#include "net/checked_network.h"
#include "net/http_server.h"
#include "net/web_address.h"

namespace lumeq::service {

namespace {

// What arrives is taken and written in pieces of at most this much: a loopback server sends a
// playlist of 32 MB faster than it is written, and all of it at once would hold the event loop.
constexpr qint64 kPieceBytes = 256 * 1024;

// The copy goes to disk as it comes, this much at a time, so that the sync of its commit at the
// end has little left to wait for on the event loop.
constexpr qint64 kSyncBytes = 2 * 1024 * 1024;

// Writes a piece of the copy; false when the disk would not take it.
bool writePiece(QSaveFile& saved, const QByteArray& piece) {
    const qint64 before = saved.size();
    if (saved.write(piece) != piece.size()) return false;
    if (before / kSyncBytes != saved.size() / kSyncBytes) return saved.flush() && ::fdatasync(saved.handle()) == 0;
    return true;
}

QString refusalProblem(CheckedFetch::Refusal refusal) {
    switch (refusal) {
    case CheckedFetch::Refusal::Address: return QStringLiteral("adres yerel ağı ya da bu bilgisayarı gösteriyor");
    case CheckedFetch::Refusal::NoAddress: return QStringLiteral("sunucu bulunamadı");
    case CheckedFetch::Refusal::Redirects: return QStringLiteral("çok fazla yönlendirme");
    case CheckedFetch::Refusal::Scheme: return QStringLiteral("desteklenmeyen bir yönlendirme");
    }
    return {};
}

}  // namespace

DocumentFetcher::DocumentFetcher(CheckedNetwork& network, int stallMs, QObject* parent)
    : QObject(parent), network_(network), stallMs_(stallMs) {}

DocumentFetcher::~DocumentFetcher() {
    for (CheckedFetch* fetch : findChildren<CheckedFetch*>(Qt::FindDirectChildrenOnly)) fetch->abort();
}

void DocumentFetcher::fetch(const QString& address, const QString& anchor, const QString& file, qint64 maxBytes,
                            Done done) {
    const QUrl url(address);
    if (!isWebAddress(address) || !url.isValid()) {
        QMetaObject::invokeMethod(this, [done] { done({QStringLiteral("geçersiz adres"), {}}); }, Qt::QueuedConnection);
        return;
    }
    QDir().mkpath(QFileInfo(file).absolutePath());
    auto saved = std::make_shared<QSaveFile>(file);
    if (!saved->open(QIODevice::WriteOnly)) {
        QMetaObject::invokeMethod(
            this, [done] { done({QStringLiteral("önbellek dosyası yazılamıyor"), {}}); }, Qt::QueuedConnection);
        return;
    }
    CheckedFetch* fetch = network_.get({url, QUrl(anchor), {}, stallMs_, kPieceBytes}, this);
    auto problem = std::make_shared<QString>();
    const auto end = [fetch, saved, problem, done](const QByteArray& contentType) {
        fetch->deleteLater();
        if (problem->isEmpty()) {
            if (!saved->commit()) *problem = QStringLiteral("önbellek dosyası yazılamıyor");
        } else {
            saved->cancelWriting();
        }
        done({*problem, contentType});
    };
    connect(fetch, &CheckedFetch::refused, this, [problem, end](CheckedFetch::Refusal refusal) {
        *problem = refusalProblem(refusal);
        end({});
    });
    connect(fetch, &CheckedFetch::answered, this, [this, problem, saved, maxBytes, end](QNetworkReply* reply) {
        const auto giveUp = [reply, problem](const QString& why) {
            *problem = why;
            reply->abort();
        };
        // What has arrived goes to the file as it comes, up to the cap.
        const auto take = [reply, saved, problem, maxBytes, giveUp] {
            if (!problem->isEmpty()) return;
            const QByteArray piece = reply->readAll();
            if (saved->size() + piece.size() > maxBytes) giveUp(QStringLiteral("%1 sınırını aşıyor").arg(sizeText(maxBytes)));
            else if (!writePiece(*saved, piece)) giveUp(QStringLiteral("önbellek dosyası yazılamıyor"));
        };
        const auto finish = [reply, problem, take, end] {
            if (problem->isEmpty() && reply->error() != QNetworkReply::NoError)
                *problem = reply->error() == QNetworkReply::OperationCanceledError
                               ? QStringLiteral("adres yanıt vermedi")
                               : QStringLiteral("adres açılamadı (%1)").arg(reply->errorString());
            take();
            end(mediaType(reply->header(QNetworkRequest::ContentTypeHeader).toByteArray()));
        };
        connect(reply, &QNetworkReply::readyRead, reply, take);
        connect(reply, &QNetworkReply::finished, this, finish);
        if (reply->isFinished()) finish();
        else if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > maxBytes)
            giveUp(QStringLiteral("%1 sınırını aşıyor").arg(sizeText(maxBytes)));
        else take();
    });
}

}  // namespace lumeq::service
