#include "playlists/playlist_entry.h"

#include "net/web_address.h"
#include "playlists/source_notice.h"
#include "stream_rules/media_name.h"
#include "stream_rules/stream_address.h"

#include <algorithm>

namespace lumeq::service {

namespace {

constexpr int kMaxIdLetters = 256;
constexpr int kMaxHeaderLetters = 1024;
constexpr int kMaxChannelNumberLetters = 16;

bool breaksText(QChar c) {
    const auto category = c.category();
    return c.isSpace() || category == QChar::Other_Control || category == QChar::Separator_Line ||
           category == QChar::Separator_Paragraph;
}

// The logo's address as given when it is a plain http or https address, else nothing: the
// service fetches logos itself, so this address goes out in a request of its own.
QString logoAddress(const QString& text) {
    const QString trimmed = text.trimmed();
    const bool fit = trimmed.size() <= kMaxAddressLength && std::none_of(trimmed.begin(), trimmed.end(), breaksText);
    return fit && isWebAddress(trimmed) ? trimmed : QString();
}

}  // namespace

bool wantsRequestHeaders(const PlaylistEntry& entry) {
    return !entry.userAgent.isEmpty() || !entry.referrer.isEmpty();
}

QString shownText(const QString& text, int maxLetters) {
    QString shown;
    shown.reserve(std::min<qsizetype>(text.size(), 2 * qsizetype(maxLetters)));
    int letters = 0;
    bool spacePending = false;
    for (qsizetype i = 0; i < text.size() && letters < maxLetters; ++i) {
        const QChar c = text[i];
        if (breaksText(c)) {
            spacePending = !shown.isEmpty();
            continue;
        }
        if (spacePending) {
            shown += u' ';
            spacePending = false;
            if (++letters == maxLetters) break;
        }
        shown += c;
        // The low half of a pair is the same letter: count it once and never stop between the two.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) shown += text[++i];
        ++letters;
    }
    return shown.trimmed();
}

void completeEntry(PlaylistEntry& entry) {
    entry.name = shownText(entry.name, kMaxNameLetters);
    entry.tvgName = shownText(entry.tvgName, kMaxNameLetters);
    if (entry.name.isEmpty()) entry.name = entry.tvgName;
    if (entry.name.isEmpty())
        entry.name = shownText(QString::fromStdString(addressName(entry.address.toStdString())), kMaxNameLetters);
    if (entry.name.isEmpty()) entry.name = shownText(entry.address, kMaxNameLetters);
    if (entry.name.isEmpty()) entry.name = QStringLiteral("Adsız kanal");
    entry.group = shownText(entry.group, kMaxNameLetters);
    entry.tvgId = shownText(entry.tvgId, kMaxIdLetters);
    entry.channelNumber = shownText(entry.channelNumber, kMaxChannelNumberLetters);
    entry.logo = logoAddress(entry.logo);
    // Headers go into requests: a line break in one would add headers of the playlist's choosing.
    entry.userAgent = shownText(entry.userAgent, kMaxHeaderLetters);
    entry.referrer = shownText(entry.referrer, kMaxHeaderLetters);
    entry.playable = isStreamAddress(entry.address.toStdString());
    // A template of an address the service fetches: one line, of an address's length.
    entry.catchup.source = shownText(entry.catchup.source, kMaxAddressLength);
}

}  // namespace lumeq::service
