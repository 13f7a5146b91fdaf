/*
 * Keeps the list of guide sources, with those given first and then the playlists' ones without
 * duplicates. It reads them all into the GuideBook whenever the list changes, a copy is fetched,
 * or six hours pass, and it emits changed() after each reading.
 */
#include "guide_sources.h"

#include <QDateTime>
#include <QFileInfo>

#include "guide_book.h"
#include "log.h"
#include "source_copies.h"
#include "source_notice.h"

namespace lumeq::service {

namespace {

// A guide keeps two days ahead: read it again well before they run out.
constexpr int kRereadMs = 6 * 60 * 60 * 1000;

ProgramGuide readGuide(const SourceCopies& copies, const QString& source, const GuideWindow& window) {
    const QString file = copies.localFile(source);
    const QString fetchProblem = copies.fetchProblem(source);
    ProgramGuide guide;
    // A local path is always read. A web address is only read when a fetched copy exists, and then
    // any fetch problem is put first, saying the last copy is shown.
    if (!isWebAddress(source) || QFileInfo::exists(file)) {
        guide = readGuideFile(file, window);
        if (!fetchProblem.isEmpty()) guide.problems.prepend(fetchProblem + QStringLiteral("; son alınan kopya gösteriliyor"));
    } else if (!fetchProblem.isEmpty()) {
        guide.problems += fetchProblem;
    }
    // Set after reading, so the label names the source as given and not the cached file.
    guide.source = sourceLabel(source);
    return guide;
}

}  // namespace

GuideSources::GuideSources(QStringList given, SourceCopies& copies, GuideBook& book, QObject* parent)
    : QObject(parent), given_(std::move(given)), copies_(copies), book_(book) {
    reread_.setInterval(kRereadMs);
    connect(&reread_, &QTimer::timeout, this, &GuideSources::readAll);
    connect(&copies_, &SourceCopies::fetched, this, [this](const QString& source) {
        // Fetches of sources that are no longer in all_ cause no reading.
        if (all_.contains(source)) readAll();
    });
}

void GuideSources::setPlaylistGuides(const QStringList& addresses) {
    QStringList all = given_;
    for (const QString& address : addresses)
        if (!all.contains(address)) all += address;
    // The first call always reads, because the timer is not yet active. start() below also
    // restarts the six-hour interval after each new reading.
    if (all == all_ && reread_.isActive()) return;
    all_ = all;
    copies_.setSources(all_);
    readAll();
    reread_.start();
}

void GuideSources::readAll() {
    // archiveDays is left at 0, so the window runs from an hour ago to 48 hours ahead.
    const GuideWindow window = guideWindowAround(QDateTime::currentSecsSinceEpoch());
    std::vector<ProgramGuide> guides;
    for (const QString& source : all_) {
        guides.push_back(readGuide(copies_, source, window));
        const ProgramGuide& guide = guides.back();
        if (const QString notice = sourceNotice(guide.source, guide.problems); !notice.isEmpty()) logLine(notice);
        logLine(QStringLiteral("guide %1: %2 channels").arg(guide.source).arg(guide.channels.size()));
    }
    book_.setGuides(std::move(guides));
    emit changed();
}

}  // namespace lumeq::service
