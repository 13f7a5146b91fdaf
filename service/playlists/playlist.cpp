/*
 * Gathers what a parser hands over into one Playlist. add trims, completes and keeps entries up to
 * the limit, skipLine counts lines that could not be one, and addGuideAddresses collects distinct
 * guides. finish turns the counts into problem phrases and moves the playlist out, so it comes
 * last.
 */
#include "playlists/playlist.h"

#include "base/amount_text.h"
#include "playlists/source_notice.h"

namespace lumeq::service {

namespace {

// A header naming more guides than this is not naming guides.
constexpr qsizetype kMaxGuideAddresses = 8;

}  // namespace

QString playlistNotice(const Playlist& playlist) {
    const SourceReach reach = !playlist.fetched            ? SourceReach::NotFetched
                              : playlist.entries.empty() ? SourceReach::NothingTaken
                                                         : SourceReach::SomeTaken;
    return sourceNotice(SourceKind::Playlist, reach, playlist.source, playlist.problems);
}

PlaylistBuilder::PlaylistBuilder(const QString& source, const PlaylistLimits& limits)
    : maxEntries_(limits.entries) {
    playlist_.source = source;
}

bool PlaylistBuilder::add(PlaylistEntry entry) {
    if (full_) return false;
    entry.address = entry.address.trimmed();
    // The entry counts as a skipped line, and true lets the parser go on.
    if (entry.address.isEmpty() || entry.address.size() > kMaxAddressLength) {
        skipLine();
        return true;
    }
    completeEntry(entry);
    playlist_.entries.push_back(std::move(entry));
    // With a limit of 50,000, the 50,000th entry sets full_ and returns false, so every later add
    // is refused.
    full_ = playlist_.entries.size() >= static_cast<std::size_t>(maxEntries_);
    return !full_;
}

void PlaylistBuilder::skipLine() {
    ++skippedLines_;
}

void PlaylistBuilder::addGuideAddresses(const QString& commaSeparated) {
    for (const QString& part : commaSeparated.split(u',', Qt::SkipEmptyParts)) {
        const QString address = part.trimmed();
        if (address.isEmpty() || address.size() > kMaxAddressLength) continue;
        // Checked before adding, so at eight distinct guides the ninth and all after it are
        // dropped. Repeats never take a place.
        if (playlist_.guideAddresses.size() == kMaxGuideAddresses) return;
        if (!playlist_.guideAddresses.contains(address)) playlist_.guideAddresses += address;
    }
}

Playlist PlaylistBuilder::finish() {
    QStringList& problems = playlist_.problems;
    if (full_) problems += QStringLiteral("yalnızca ilk %1 kanal alındı").arg(countText(maxEntries_));
    // No entries plus skipped lines means the text was not a list at all. No skipped lines means
    // the list was simply empty.
    if (playlist_.entries.empty())
        problems += skippedLines_ > 0 ? QStringLiteral("M3U ya da PLS listesi değil")
                                      : QStringLiteral("listede kanal yok");
    else if (skippedLines_ > 0)
        problems += QStringLiteral("%1 satır atlandı").arg(skippedLines_);
    return std::move(playlist_);
}

}  // namespace lumeq::service
