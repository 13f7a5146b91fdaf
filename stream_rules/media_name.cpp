/*
 * Picks the name shown for an open stream. mediaName tries the title, ICY title and ICY name tags
 * in that order, skipping ffmpeg's "No Name", and otherwise falls back to addressName. addressName
 * tries a channel link path first, then the last non-generic path segment (decoded and stripped of
 * its extension), then the host. Whatever mediaName and stationName return is cut by shortened.
 */
#include "stream_rules/media_name.h"

#include "stream_rules/channel_link_path.h"

#include <QByteArray>
#include <QUrl>

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <vector>

namespace lumeq {

namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Keys are lowercased before comparing, so "TITLE" matches "title"; the first match in the map's
// order wins, and a missing tag reads as empty.
std::string tag(const std::map<std::string, std::string>& tags, std::string_view key) {
    for (const auto& [k, v] : tags)
        if (lower(k) == key) return v;
    return {};
}

std::string withoutExtension(const std::string& segment) {
    const auto dot = segment.rfind('.');
    // A dot at the very start, as in ".hidden", is no extension, so the segment stays whole.
    if (dot == std::string::npos || dot == 0) return segment;
    const std::string_view ext = std::string_view(segment).substr(dot + 1);
    // "Haber TV.ts" becomes "Haber TV", but "a.verylong" keeps its dot, because "verylong" is
    // longer than five letters.
    const bool isExtension = !ext.empty() && ext.size() <= 5 &&
                             std::all_of(ext.begin(), ext.end(),
                                         [](unsigned char c) { return std::isalnum(c); });
    return isExtension ? segment.substr(0, dot) : segment;
}

bool isGeneric(const std::string& stem) {
    static constexpr std::array<std::string_view, 8> kGeneric = {
        "index", "playlist", "master", "manifest", "chunklist", "media", "stream", "live",
    };
    const std::string name = lower(stem);
    return std::any_of(kGeneric.begin(), kGeneric.end(), [&](std::string_view word) {
        if (name.compare(0, word.size(), word) != 0) return false;
        if (name.size() == word.size()) return true;
        const unsigned char next = static_cast<unsigned char>(name[word.size()]);
        // "index_720" and "stream1" count as generic, while "indexes" and "streaming" do not: the
        // letter after the word must be "_", "-" or a digit.
        return next == '_' || next == '-' || std::isdigit(next);
    });
}

// The first kMaxNameLetters letters of UTF-8 text.
std::string shortened(std::string name) {
    std::size_t letters = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // UTF-8 continuation bytes have the form 10xxxxxx and every other byte starts a letter, so
        // the cut lands just before the first byte of the 129th letter.
        const bool startsALetter = (static_cast<unsigned char>(name[i]) & 0xC0) != 0x80;
        if (startsALetter && letters++ == kMaxNameLetters) {
            name.resize(i);
            break;
        }
    }
    return name;
}

std::string decoded(const std::string& segment) {
    return QUrl::fromPercentEncoding(QByteArray::fromStdString(segment)).toStdString();
}

}  // namespace

std::string addressName(const std::string& address) {
    const QUrl url(QString::fromStdString(address));
    // Split the still-encoded path so that an escaped "/" stays inside its segment.
    const std::string path = url.path(QUrl::FullyEncoded).toStdString();
    if (std::optional<std::string> name = channelLinkName(path)) return *std::move(name);
    std::vector<std::string> stems;
    // start may reach path.size(), so the last segment is read; the empty segments left by "//" or
    // a leading "/" are skipped.
    for (size_t start = 0; start <= path.size();) {
        const size_t end = std::min(path.find('/', start), path.size());
        if (end > start) {
            // Decoding comes after the split, so "a%2Fb" stays one segment and reads "a/b".
            const std::string stem = withoutExtension(decoded(path.substr(start, end - start)));
            if (!stem.empty()) stems.push_back(stem);
        }
        start = end + 1;
    }
    if (stems.empty()) return url.host().toStdString();
    const auto meaningful = std::find_if(stems.rbegin(), stems.rend(),
                                         [](const std::string& s) { return !isGeneric(s); });
    // The search runs from the last segment back. When all are generic, the last is used:
    // "/live/index.m3u8" gives "index".
    return meaningful != stems.rend() ? *meaningful : stems.back();
}

std::string mediaName(const std::map<std::string, std::string>& tags, const std::string& address) {
    for (const std::string_view key : {"title", "icy-title", "icy-name"}) {
        std::string value = tag(tags, key);
        // An RTSP session must have a name: ffmpeg calls an untitled one "No Name".
        if (key == "title" && value == "No Name") continue;
        if (!value.empty()) return shortened(std::move(value));
    }
    return shortened(addressName(address));
}

std::string stationName(const std::map<std::string, std::string>& tags, const std::string& address) {
    std::string name = tag(tags, "icy-name");
    return name.empty() ? mediaName(tags, address) : shortened(std::move(name));
}

}  // namespace lumeq
