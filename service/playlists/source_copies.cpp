/*
 * Keeps a cached copy of each web source fresh: setSources makes a Web record for each new address
 * and fetches it at once, and each fetch's callback arms that record's single-shot timer for the
 * next fetch, after refreshMs on success or a doubling retry delay on failure. Records are held by
 * shared_ptr so a callback ending after its source was dropped finds its weak_ptr expired and does
 * nothing. Every ended fetch emits fetched, on which readers read again.
 */
#include "playlists/source_copies.h"

#include <QCryptographicHash>

#include "base/log.h"
#include "net/document_fetcher.h"
#include "net/web_address.h"
#include "playlists/source_notice.h"

namespace lumeq::service {

struct SourceCopies::Web {
    QTimer timer;
    QString problem;
    int retryMs = 0;
};

QString copyFileName(const QString& address) {
    // Ten bytes of the SHA-256 digest give 20 hex characters, so the file name shows nothing of
    // the address itself.
    return QString::fromLatin1(QCryptographicHash::hash(address.toUtf8(), QCryptographicHash::Sha256).left(10).toHex());
}

SourceCopies::SourceCopies(DocumentFetcher& fetcher, QString cacheDir, qint64 maxBytes, Timing timing, QObject* parent)
    : QObject(parent), fetcher_(fetcher), cacheDir_(std::move(cacheDir)), maxBytes_(maxBytes), timing_(timing) {}

SourceCopies::~SourceCopies() = default;

void SourceCopies::setSources(const QStringList& sources) {
    // erase returns the next iterator, so the walk goes on; dropping a record destroys its timer,
    // so no later fetch is scheduled for that source.
    for (auto it = web_.begin(); it != web_.end();) it = sources.contains(it.key()) ? std::next(it) : web_.erase(it);
    for (const QString& source : sources) {
        if (!isWebAddress(source) || web_.contains(source)) continue;
        auto web = std::make_shared<Web>();
        web->retryMs = timing_.firstRetryMs;
        web->timer.setSingleShot(true);
        connect(&web->timer, &QTimer::timeout, this, [this, source] { fetch(source); });
        web_.insert(source, web);
        fetch(source);
    }
}

QString SourceCopies::localFile(const QString& source) const {
    return isWebAddress(source) ? cacheDir_ + QLatin1Char('/') + copyFileName(source) : source;
}

QString SourceCopies::fetchProblem(const QString& source) const {
    const auto web = web_.value(source);
    return web ? web->problem : QString();
}

SourceToRead SourceCopies::toRead(const QString& source) const {
    return {source, localFile(source), fetchProblem(source)};
}

void SourceCopies::fetch(const QString& address) {
    std::weak_ptr<Web> weak = web_.value(address);
    // The user or a playlist named it: its own ranges are where it may go.
    fetcher_.fetch(address, address, localFile(address), maxBytes_, [this, address, weak](const DocumentFetcher::Result& result) {
        const std::shared_ptr<Web> web = weak.lock();
        if (!web) return;  // no longer a source
        web->problem = result.problem;
        if (result.problem.isEmpty()) {
            web->retryMs = timing_.firstRetryMs;
            web->timer.start(timing_.refreshMs);
        } else {
            logLine(QStringLiteral("cannot fetch %1: %2; trying again in %3 s")
                        .arg(sourceLabel(address), result.problem)
                        .arg(web->retryMs / 1000));
            web->timer.start(web->retryMs);
            // Doubled after the timer is armed: with firstRetryMs 5000, failures wait 5 s, 10 s,
            // 20 s and so on up to refreshMs, and a success sets the delay back to 5000.
            web->retryMs = std::min(web->retryMs * 2, timing_.refreshMs);
        }
        emit fetched(address);
    });
}

}  // namespace lumeq::service
