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

QString refusalProblem(CheckedFetch::Refusal refusal) {
    switch (refusal) {
    case CheckedFetch::Refusal::Address: return QStringLiteral("adres yerel ağı ya da bu bilgisayarı gösteriyor");
    case CheckedFetch::Refusal::NoAddress: return QStringLiteral("sunucu bulunamadı");
    case CheckedFetch::Refusal::Redirects: return QStringLiteral("çok fazla yönlendirme");
    case CheckedFetch::Refusal::Scheme: return QStringLiteral("desteklenmeyen bir yönlendirme");
    }
    return {};
}

// Why a reply failed, without its address: Qt's own texts name the whole address, query and
// all, and a provider's address carries the user's account and password there or in its path.
QString failureProblem(const QNetworkReply& reply) {
    if (reply.error() == QNetworkReply::OperationCanceledError) return QStringLiteral("adres yanıt vermedi");
    if (const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); status > 0)
        return QStringLiteral("adres açılamadı (HTTP %1)").arg(status);
    QString why = reply.errorString();
    for (const QUrl::ComponentFormattingOptions form : {QUrl::FullyEncoded, QUrl::PrettyDecoded, QUrl::FullyDecoded})
        why.replace(reply.url().toString(form), QStringLiteral("adres"));
    return QStringLiteral("adres açılamadı (%1)").arg(why);
}

}  // namespace

// Where the document goes as it arrives: a file replaced only by a whole document, or memory.
class DocumentFetcher::Sink {
public:
    virtual ~Sink() = default;
    virtual qint64 size() const = 0;
    // False when the piece could not be kept.
    virtual bool write(const QByteArray& piece) = 0;
    virtual bool commit() = 0;
    virtual void cancel() = 0;
};

namespace {

class FileSink : public DocumentFetcher::Sink {
public:
    explicit FileSink(const QString& file) : saved_(file) {}
    bool open() { return saved_.open(QIODevice::WriteOnly); }
    qint64 size() const override { return saved_.size(); }
    bool write(const QByteArray& piece) override {
        const qint64 before = saved_.size();
        if (saved_.write(piece) != piece.size()) return false;
        if (before / kSyncBytes != saved_.size() / kSyncBytes) return saved_.flush() && ::fdatasync(saved_.handle()) == 0;
        return true;
    }
    bool commit() override { return saved_.commit(); }
    void cancel() override { saved_.cancelWriting(); }

private:
    QSaveFile saved_;
};

class MemorySink : public DocumentFetcher::Sink {
public:
    qint64 size() const override { return bytes.size(); }
    bool write(const QByteArray& piece) override {
        bytes += piece;
        return true;
    }
    bool commit() override { return true; }
    void cancel() override { bytes.clear(); }

    QByteArray bytes;
};

}  // namespace

DocumentFetcher::DocumentFetcher(CheckedNetwork& network, int stallMs, QObject* parent)
    : QObject(parent), network_(network), stallMs_(stallMs) {}

DocumentFetcher::~DocumentFetcher() {
    for (CheckedFetch* fetch : findChildren<CheckedFetch*>(Qt::FindDirectChildrenOnly)) fetch->abort();
}

void DocumentFetcher::fetch(const QString& address, const QString& anchor, const QString& file, qint64 maxBytes,
                            Done done) {
    if (!isWebAddress(address) || !QUrl(address).isValid()) return start(address, anchor, nullptr, maxBytes, done);
    QDir().mkpath(QFileInfo(file).absolutePath());
    auto saved = std::make_shared<FileSink>(file);
    if (!saved->open()) {
        QMetaObject::invokeMethod(
            this, [done] { done({QStringLiteral("önbellek dosyası yazılamıyor"), {}}); }, Qt::QueuedConnection);
        return;
    }
    start(address, anchor, saved, maxBytes, done);
}

void DocumentFetcher::fetchBytes(const QString& address, const QString& anchor, qint64 maxBytes, BytesDone done) {
    auto kept = std::make_shared<MemorySink>();
    start(address, anchor, kept, maxBytes, [kept, done](const Result& result) { done(result, kept->bytes); });
}

void DocumentFetcher::start(const QString& address, const QString& anchor, std::shared_ptr<Sink> sink, qint64 maxBytes,
                            Done done) {
    const QUrl url(address);
    if (!sink || !isWebAddress(address) || !url.isValid()) {
        QMetaObject::invokeMethod(this, [done] { done({QStringLiteral("geçersiz adres"), {}}); }, Qt::QueuedConnection);
        return;
    }
    CheckedFetch* fetch = network_.get({url, QUrl(anchor), {}, stallMs_, kPieceBytes}, this);
    auto problem = std::make_shared<QString>();
    const auto end = [fetch, sink, problem, done](const QByteArray& contentType, int status) {
        fetch->deleteLater();
        if (problem->isEmpty()) {
            if (!sink->commit()) *problem = QStringLiteral("önbellek dosyası yazılamıyor");
        } else {
            sink->cancel();
        }
        done({*problem, contentType, status});
    };
    connect(fetch, &CheckedFetch::refused, this, [problem, end](CheckedFetch::Refusal refusal) {
        *problem = refusalProblem(refusal);
        end({}, 0);
    });
    connect(fetch, &CheckedFetch::answered, this, [this, problem, sink, maxBytes, end](QNetworkReply* reply) {
        const auto giveUp = [reply, problem](const QString& why) {
            *problem = why;
            reply->abort();
        };
        // What has arrived goes to the sink as it comes, up to the cap.
        const auto take = [reply, sink, problem, maxBytes, giveUp] {
            if (!problem->isEmpty()) return;
            const QByteArray piece = reply->readAll();
            if (sink->size() + piece.size() > maxBytes) giveUp(QStringLiteral("%1 sınırını aşıyor").arg(sizeText(maxBytes)));
            else if (!sink->write(piece)) giveUp(QStringLiteral("önbellek dosyası yazılamıyor"));
        };
        const auto finish = [reply, problem, take, end] {
            if (problem->isEmpty() && reply->error() != QNetworkReply::NoError) *problem = failureProblem(*reply);
            take();
            end(mediaType(reply->header(QNetworkRequest::ContentTypeHeader).toByteArray()),
                reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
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
