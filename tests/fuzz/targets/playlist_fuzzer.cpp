// The M3U and PLS parsers on arbitrary bytes, each input read once as a .m3u and once as a
// .pls source. Whatever the input: no crash, every entry has a name fit to show and an
// address, it is offered as a link exactly when the player's allow-list takes its address,
// and the entries come in the order of the lines they were read from; the archive address of
// each is made without a fault.
#include "playlists/catchup_address.h"
#include "playlists/playlist_reader.h"
#include "playlists/playlist_text.h"
#include "require.h"
#include "stream_rules/media_name.h"
#include "stream_rules/stream_address.h"

#include <cmath>

using lumeq::fuzz::require;
using namespace lumeq::service;

namespace {

void checkEntry(const PlaylistEntry& entry) {
    require(!entry.name.isEmpty(), "an entry without a name");
    require(!entry.address.isEmpty(), "an entry without an address");
    require(entry.name == shownText(entry.name, int(lumeq::kMaxNameLetters)), "a name not fit to show");
    require(entry.group == shownText(entry.group, int(lumeq::kMaxNameLetters)), "a group not fit to show");
    require(!entry.userAgent.contains(u'\n') && !entry.userAgent.contains(u'\r') &&
                !entry.referrer.contains(u'\n') && !entry.referrer.contains(u'\r'),
            "a request header with a line break");
    require(entry.logo.isEmpty() || entry.logo.startsWith(u"http", Qt::CaseInsensitive), "a logo that is no web address");
    require(entry.playable == lumeq::isStreamAddress(entry.address.toStdString()),
            "offered as a link against the allow-list");
    require(entry.catchup.days >= 0 && entry.catchup.days <= 366 && std::abs(entry.guideShiftHours) <= 24 &&
                std::abs(entry.catchup.correctionHours) <= 24,
            "an archive's days or hours beyond their bounds");
    // Whatever the playlist's archive says, its address is made without a fault, in one line.
    CatchupRequest programme{entry.catchup.mode, entry.address, entry.catchup.source, 1772366400, 1772371800,
                             1772370000, entry.catchup.correctionHours, "Europe/Istanbul", entry.name};
    const QString archive = catchupAddress(programme);
    require(!archive.contains(u'\n') && !archive.contains(u'\r'), "an archive address with a line break");
}

void checkOrder(const Playlist& playlist, const QStringList& lines) {
    qsizetype line = -1;
    for (const PlaylistEntry& entry : playlist.entries) {
        do ++line;
        while (line < lines.size() && !lines[line].contains(entry.address));
        require(line < lines.size(), "an entry out of the playlist's order, or from no line");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString text = playlistText(bytes);
    QStringList lines;
    PlaylistLines walked(text, PlaylistLimits{}.lines);
    while (const std::optional<QStringView> line = walked.next()) lines += line->toString();
    for (const char* source : {"fuzz.m3u", "fuzz.pls"}) {
        const Playlist playlist = readPlaylist(bytes, QString::fromLatin1(source));
        for (const PlaylistEntry& entry : playlist.entries) checkEntry(entry);
        checkOrder(playlist, lines);
        require(!playlist.entries.empty() || !playlist.problems.isEmpty(), "an empty playlist without a notice");
    }
    return 0;
}
