#include "guide/guide_sources.h"

#include <QDateTime>

#include "base/log.h"
#include "base/serial_worker.h"
#include "guide/guide_book.h"
#include "playlists/source_copies.h"
#include "playlists/source_notice.h"

namespace lumeq::service {

namespace {

// A guide keeps two days ahead: read it again well before they run out.
constexpr int kRereadMs = 6 * 60 * 60 * 1000;

// A read looks at its stop flag after every programme, thousands of times a second: a stop
// waits this long only when the disk itself is slow.
constexpr int kStopWaitMs = 2000;

}  // namespace

GuideSources::GuideSources(QStringList given, SourceCopies& copies, GuideBook& book, QObject* parent)
    : QObject(parent),
      given_(std::move(given)),
      copies_(copies),
      book_(book),
      worker_(new SerialWorker(QStringLiteral("guide reading"), this)) {
    reread_.setInterval(kRereadMs);
    connect(&reread_, &QTimer::timeout, this, &GuideSources::readAll);
    connect(&copies_, &SourceCopies::fetched, this, [this](const QString& source) {
        if (all_.contains(source)) readAll();
    });
}

void GuideSources::setPlaylistGuides(const QStringList& addresses, int archiveDays) {
    QStringList all = given_;
    for (const QString& address : addresses)
        if (!all.contains(address)) all += address;
    if (all == all_ && archiveDays == archiveDays_ && reread_.isActive()) return;
    all_ = all;
    archiveDays_ = archiveDays;
    copies_.setSources(all_);
    readAll();
    reread_.start();
}

void GuideSources::stop() {
    reread_.stop();
    worker_->stop(kStopWaitMs);
}

void GuideSources::readAll() {
    std::vector<SourceToRead> guides;
    QStringList labels;
    for (const QString& source : all_) {
        guides.push_back(copies_.toRead(source));
        labels += sourceLabel(source);
    }
    // Even no guide at all goes through the worker, so that it lands after a read under way.
    if (!labels.isEmpty()) logLine(QStringLiteral("reading guides: %1").arg(labels.join(QStringLiteral(", "))));
    const GuideWindow window = guideWindowAround(QDateTime::currentSecsSinceEpoch(), archiveDays_);
    worker_->run([this, guides, window](const std::atomic_bool& stopRequested) -> SerialWorker::Handover {
        std::vector<ProgramGuide> read;
        QStringList readLines;
        for (const SourceToRead& source : guides) {
            ProgramGuide guide = readSourceCopy(source, [&](const QString& file) {
                return readGuideFile(file, window, {}, &stopRequested);
            });
            if (stopRequested) return {};
            if (const QString notice = guideNotice(guide); !notice.isEmpty()) logLine(notice);
            readLines += QStringLiteral("guide %1: %2 channels").arg(guide.source).arg(guide.channels.size());
            read.push_back(std::move(guide));
        }
        // Said once the list has the guides: whoever asks for the list after the line gets them.
        return [this, book = GuideBook(std::move(read)), readLines] {
            takeGuides(book);
            for (const QString& line : readLines) logLine(line);
        };
    });
}

void GuideSources::takeGuides(const GuideBook& book) {
    // No guide before and none now: the list need not be made anew (with 10,000 entries that
    // is a while's work).
    if (book.isEmpty() && book_.isEmpty()) return;
    book_ = book;
    emit changed();
}

}  // namespace lumeq::service
