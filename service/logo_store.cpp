/*
 * Fetches channel logos into a folder, at most four at a time, and keeps on disk only files whose
 * first bytes show a picture. want skips empty and already tried addresses and those with a file
 * already, queues the rest and starts fetches up to the limit. Each finished fetch checks its
 * file, emits arrived or removes it, and starts the next queued address. tried_ keeps an address
 * from being fetched twice in a run unless its host failed to answer.
 */
#include "logo_store.h"

#include <QFile>
#include <QFileInfo>

#include "document_fetcher.h"
#include "source_copies.h"

namespace lumeq::service {

namespace {

constexpr int kParallelFetches = 4;

}  // namespace

// Decides by file signatures only, never by the type the server claimed; WebP needs both the RIFF
// start and the WEBP tag at offset 8.
QByteArray pictureType(const QByteArray& head) {
    if (head.startsWith("\x89PNG\r\n\x1a\n")) return "image/png";
    if (head.startsWith("\xff\xd8\xff")) return "image/jpeg";
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a")) return "image/gif";
    if (head.startsWith("RIFF") && head.mid(8, 4) == "WEBP") return "image/webp";
    if (head.startsWith(QByteArray("\0\0\1\0", 4))) return "image/x-icon";
    return {};
}

LogoStore::LogoStore(DocumentFetcher& fetcher, QString folder, QObject* parent)
    : QObject(parent), fetcher_(fetcher), folder_(std::move(folder)) {}

void LogoStore::want(const QStringList& addresses) {
    for (const QString& address : addresses) {
        if (address.isEmpty() || tried_.contains(address)) continue;
        tried_.insert(address);
        // Marked tried before the disk check, so an address whose file already exists is not
        // looked at again either.
        if (!fileFor(address).isEmpty()) continue;
        queue_ += address;
    }
    while (inFlight_ < kParallelFetches && !queue_.isEmpty()) fetchNext();
}

// The name comes from copyFileName of the address, the same name fetchNext writes to, so a logo is
// found again after a restart.
QString fetchedLogoFile(const QString& folder, const QString& address) {
    const QString file = folder + QLatin1Char('/') + copyFileName(address);
    return QFileInfo::exists(file) ? file : QString();
}

QString LogoStore::fileFor(const QString& address) const {
    return fetchedLogoFile(folder_, address);
}

void LogoStore::fetchNext() {
    const QString address = queue_.takeFirst();
    const QString file = folder_ + QLatin1Char('/') + copyFileName(address);
    // Raised before the fetch and lowered first thing in its callback, so want's limit counts this
    // fetch while it runs.
    ++inFlight_;
    fetcher_.fetch(address, file, kMaxLogoBytes, [this, address, file](const DocumentFetcher::Result& result) {
        --inFlight_;
        // A host that did not answer is asked again when the playlists are next read; one that
        // sent no picture is not.
        if (!result.problem.isEmpty()) tried_.remove(address);
        if (result.problem.isEmpty()) {
            QFile logo(file);
            // 16 bytes cover every signature pictureType checks, the WebP tag ending at byte 12.
            const bool picture = logo.open(QIODevice::ReadOnly) && !pictureType(logo.read(16)).isEmpty();
            logo.close();
            if (picture) emit arrived();
            else QFile::remove(file);
        }
        // Each finished fetch starts at most one more, so the number under way stays within the
        // limit.
        if (!queue_.isEmpty()) fetchNext();
    });
}

}  // namespace lumeq::service
