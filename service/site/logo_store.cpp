#include "site/logo_store.h"

#include <QFile>
#include <QFileInfo>

#include "base/serial_worker.h"
#include "net/document_fetcher.h"
#include "playlists/source_copies.h"
#include "playlists/user_channels.h"

namespace lumeq::service {

namespace {

constexpr int kParallelFetches = 4;

}  // namespace

QByteArray pictureType(const QByteArray& head) {
    if (head.startsWith("\x89PNG\r\n\x1a\n")) return "image/png";
    if (head.startsWith("\xff\xd8\xff")) return "image/jpeg";
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a")) return "image/gif";
    if (head.startsWith("RIFF") && head.mid(8, 4) == "WEBP") return "image/webp";
    if (head.startsWith(QByteArray("\0\0\1\0", 4))) return "image/x-icon";
    return {};
}

LogoStore::LogoStore(DocumentFetcher& fetcher, QString folder, QObject* parent)
    : QObject(parent),
      fetcher_(fetcher),
      folder_(std::move(folder)),
      worker_(new SerialWorker(QStringLiteral("logo lookup"), this)) {}

void LogoStore::want(const UserChannels& channels) {
    // Which of fifty thousand logos are on disk, and not tried nor queued yet, takes seconds to
    // find out: found out on the worker, which hands over a queue to take as it is.
    worker_->run([this, folder = folder_, channels, tried = tried_, queued = queue_](
                     const std::atomic_bool& stopRequested) -> SerialWorker::Handover {
        QSet<QString> seen = tried;
        for (const Wanted& logo : queued) seen.insert(logo.first);
        QList<Wanted> missing;
        for (const UserChannel& channel : channels.channels()) {
            if (stopRequested) return {};
            const QString& address = channel.entry.logo;
            if (address.isEmpty() || seen.contains(address)) continue;
            seen.insert(address);
            if (fetchedLogoFile(folder, address).isEmpty()) missing.append({address, channel.entry.address});
        }
        return [this, missing] {
            if (queue_.isEmpty()) queue_ = missing;
            else queue_ += missing;
            while (inFlight_ < kParallelFetches && !queue_.isEmpty()) fetchNext();
        };
    });
}

QString fetchedLogoFile(const QString& folder, const QString& address) {
    const QString file = folder + QLatin1Char('/') + copyFileName(address);
    return QFileInfo::exists(file) ? file : QString();
}

void LogoStore::fetchNext() {
    // Two lookups that overlapped may have queued a logo twice: it is fetched once.
    while (!queue_.isEmpty() && tried_.contains(queue_.constFirst().first)) queue_.removeFirst();
    if (queue_.isEmpty()) return;
    const auto [address, stream] = queue_.takeFirst();
    tried_.insert(address);
    const QString file = folder_ + QLatin1Char('/') + copyFileName(address);
    ++inFlight_;
    fetcher_.fetch(address, stream, file, kMaxLogoBytes, [this, address, file](const DocumentFetcher::Result& result) {
        --inFlight_;
        // A host that did not answer is asked again when the playlists are next read; one that
        // sent no picture is not.
        if (!result.problem.isEmpty()) tried_.remove(address);
        if (result.problem.isEmpty()) {
            QFile logo(file);
            const bool picture = logo.open(QIODevice::ReadOnly) && !pictureType(logo.read(16)).isEmpty();
            logo.close();
            if (picture) emit arrived();
            else QFile::remove(file);
        }
        if (!queue_.isEmpty()) fetchNext();
    });
}

}  // namespace lumeq::service
