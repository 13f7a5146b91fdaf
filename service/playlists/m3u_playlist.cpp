#include "playlists/m3u_playlist.h"

#include <QHash>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

namespace lumeq::service {

namespace {

using Attributes = QHash<QString, QString>;

bool startsWith(QStringView line, QLatin1StringView directive) {
    return line.startsWith(directive, Qt::CaseInsensitive);
}

bool isAttributeKeyLetter(QChar c) {
    return c.isLetterOrNumber() || c == u'-' || c == u'_';
}

// `key="value" key2='value' key3=value …` from text[pos] on, up to the first comma that no
// value holds: that comma is where an #EXTINF line's name begins, and a name may hold commas
// itself. Keys are lower case (tvg-ID is common). A quote that never closes ends its value at
// the next comma, so that a stray quote does not swallow the name. Returns the comma's
// position, or text.size() when there is none.
qsizetype readAttributes(QStringView text, qsizetype pos, Attributes& attributes) {
    const qsizetype size = text.size();
    while (pos < size) {
        if (text[pos] == u',') return pos;
        if (!isAttributeKeyLetter(text[pos])) {
            ++pos;
            continue;
        }
        const qsizetype keyStart = pos;
        while (pos < size && isAttributeKeyLetter(text[pos])) ++pos;
        const QString key = text.mid(keyStart, pos - keyStart).toString().toLower();
        if (pos == size || text[pos] != u'=') continue;  // a bare word, such as the duration
        ++pos;
        qsizetype valueEnd;
        qsizetype next;
        if (pos < size && (text[pos] == u'"' || text[pos] == u'\'')) {
            const QChar quote = text[pos++];
            valueEnd = text.indexOf(quote, pos);
            next = valueEnd + 1;
            if (valueEnd < 0) {
                const qsizetype comma = text.indexOf(u',', pos);
                valueEnd = next = comma < 0 ? size : comma;
            }
        } else {
            valueEnd = pos;
            while (valueEnd < size && !text[valueEnd].isSpace() && text[valueEnd] != u',') ++valueEnd;
            next = valueEnd;
        }
        attributes.insert(key, text.mid(pos, valueEnd - pos).toString());
        pos = next;
    }
    return size;
}

// The first of the keys the line gives: players spell some attributes more than one way.
QString firstOf(const Attributes& attributes, std::initializer_list<const char*> keys) {
    for (const char* key : keys)
        if (const auto found = attributes.constFind(QLatin1StringView(key)); found != attributes.cend()) return *found;
    return {};
}

// A directive's value without the quotes some playlists put round it: `"Foo/1.0"` sends Foo/1.0.
QString unquoted(QStringView value) {
    value = value.trimmed();
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    return value.toString();
}

bool isYes(const QString& value) {
    return value.compare(u"true", Qt::CaseInsensitive) == 0 || value == u"1" ||
           value.compare(u"yes", Qt::CaseInsensitive) == 0;
}

// Hours as a playlist writes them ("2", "-1.5"); none beyond a day either way.
double hoursOf(const QString& text) {
    bool ok = false;
    const double hours = text.trimmed().toDouble(&ok);
    return ok && std::abs(hours) <= 24 ? hours : 0;
}

// The archive's days; at most a year: no archive keeps more, and the window stays a small number.
int daysOf(const QString& text) {
    bool ok = false;
    const int days = text.trimmed().toInt(&ok);
    return ok ? std::clamp(days, 0, 366) : 0;
}

// What the attributes say of the channel's archive. The older `timeshift="N"` alone (days) asks
// for the shift form; a source without a mode, for the source as the address.
EntryCatchup catchupOf(const Attributes& attributes) {
    EntryCatchup catchup;
    catchup.source = attributes.value(QStringLiteral("catchup-source"));
    catchup.correctionHours = hoursOf(attributes.value(QStringLiteral("catchup-correction")));
    const QString named = firstOf(attributes, {"catchup", "catchup-type"});
    const QString days = firstOf(attributes, {"catchup-days", "timeshift"});
    catchup.mode = catchupModeNamed(named);
    if (catchup.mode == CatchupMode::None && named.isEmpty() && (!days.isEmpty() || !catchup.source.isEmpty()))
        catchup.mode = catchup.source.isEmpty() ? CatchupMode::Shift : CatchupMode::Default;
    // An archive that does not say how deep it is keeps at least the day.
    catchup.days = catchup.mode == CatchupMode::None ? 0 : days.isEmpty() ? 1 : daysOf(days);
    return catchup;
}

// The attributes of #EXTM3U that stand for every entry that does not give its own.
constexpr const char* kHeaderDefaults[] = {"catchup", "catchup-type", "catchup-source", "catchup-days",
                                           "catchup-correction", "timeshift", "tvg-shift"};

// "#EXTINF:<duration> key="value" …,<name>"; `defaults` from the #EXTM3U line.
PlaylistEntry entryOfExtinf(QStringView line, const Attributes& defaults) {
    Attributes attributes = defaults;
    const qsizetype comma = readAttributes(line, line.indexOf(u':') + 1, attributes);
    PlaylistEntry entry;
    entry.name = line.mid(comma + 1).toString();
    entry.tvgId = attributes.value(QStringLiteral("tvg-id"));
    entry.tvgName = attributes.value(QStringLiteral("tvg-name"));
    entry.logo = attributes.value(QStringLiteral("tvg-logo"));
    entry.group = attributes.value(QStringLiteral("group-title"));
    entry.channelNumber = attributes.value(QStringLiteral("tvg-chno"));
    entry.radio = isYes(attributes.value(QStringLiteral("radio")));
    entry.userAgent = firstOf(attributes, {"http-user-agent", "user-agent"});
    entry.referrer = firstOf(attributes, {"http-referrer", "http-referer", "referrer", "referer"});
    entry.catchup = catchupOf(attributes);
    entry.guideShiftHours = hoursOf(attributes.value(QStringLiteral("tvg-shift")));
    return entry;
}

bool isAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// A line that stands for an entry without an #EXTINF before it: an address with a scheme
// ("http://…", "rtmp://…") or an absolute path. Anything else (an HTML page's lines, text) is not.
bool looksLikeAddress(QStringView line) {
    if (line.startsWith(u'/')) return true;
    if (line.isEmpty() || !isAsciiLetter(line.front())) return false;
    for (const QChar c : line.sliced(1)) {
        if (c == u':') return true;
        if (!isAsciiLetter(c) && !(c >= u'0' && c <= u'9') && c != u'+' && c != u'.' && c != u'-') return false;
    }
    return false;
}

// Kodi's "address|User-Agent=…&Referer=…": the request headers follow a "|", each value
// percent-encoded. Only a "|" followed by a key=value is taken for one.
void takeKodiHeaders(PlaylistEntry& entry, QStringView line) {
    const qsizetype bar = line.indexOf(u'|');
    if (bar < 0 || !line.mid(bar + 1).contains(u'=')) {
        entry.address = line.toString();
        return;
    }
    entry.address = line.left(bar).toString();
    for (const QStringView header : line.mid(bar + 1).split(u'&', Qt::SkipEmptyParts)) {
        const qsizetype equals = header.indexOf(u'=');
        if (equals < 0) continue;
        const QString key = header.left(equals).trimmed().toString().toLower();
        const QString value = QUrl::fromPercentEncoding(header.mid(equals + 1).toUtf8());
        if (key == u"user-agent") entry.userAgent = value;
        else if (key == u"referer" || key == u"referrer") entry.referrer = value;
    }
}

}  // namespace

void parseM3u(PlaylistLines& lines, PlaylistBuilder& builder) {
    // What the directives before an address say about it.
    std::optional<PlaylistEntry> extinf;
    Attributes defaults;
    QString group;
    QString userAgent;
    QString referrer;
    while (const std::optional<QStringView> next = lines.next()) {
        const QStringView line = *next;
        if (line.isEmpty()) continue;
        if (line.startsWith(u'#')) {
            if (startsWith(line, QLatin1StringView("#EXTM3U"))) {
                // Nothing follows the header's attributes, so a comma there ends nothing.
                Attributes header;
                for (qsizetype pos = 7; pos < line.size();) pos = readAttributes(line, pos, header) + 1;
                builder.addGuideAddresses(header.value(QStringLiteral("x-tvg-url")));
                builder.addGuideAddresses(header.value(QStringLiteral("url-tvg")));
                for (const char* key : kHeaderDefaults)
                    if (const auto found = header.constFind(QLatin1StringView(key)); found != header.cend())
                        defaults.insert(found.key(), *found);
            } else if (startsWith(line, QLatin1StringView("#EXTINF:"))) {
                if (extinf) builder.skipLine();  // an #EXTINF without its address
                extinf = entryOfExtinf(line, defaults);
            } else if (startsWith(line, QLatin1StringView("#EXTGRP:"))) {
                group = line.mid(8).toString();
            } else if (startsWith(line, QLatin1StringView("#EXTVLCOPT:http-user-agent="))) {
                userAgent = unquoted(line.mid(27));
            } else if (startsWith(line, QLatin1StringView("#EXTVLCOPT:http-referrer="))) {
                referrer = unquoted(line.mid(25));
            } else if (startsWith(line, QLatin1StringView("#EXTVLCOPT:http-referer="))) {
                referrer = unquoted(line.mid(24));
            }
            continue;  // #KODIPROP, #EXT-X-…, comments and whatever else: nothing an entry needs
        }
        if (!extinf && !looksLikeAddress(line)) {
            builder.skipLine();
            continue;
        }
        PlaylistEntry entry = extinf ? std::move(*extinf) : PlaylistEntry{};
        if (entry.group.isEmpty()) entry.group = group;
        // The options before the address say more than the #EXTINF's attributes.
        if (!userAgent.isEmpty()) entry.userAgent = userAgent;
        if (!referrer.isEmpty()) entry.referrer = referrer;
        takeKodiHeaders(entry, line);
        extinf.reset();
        group.clear();
        userAgent.clear();
        referrer.clear();
        if (!builder.add(std::move(entry))) break;
    }
    if (extinf) builder.skipLine();  // the list ended (or was cut) between an #EXTINF and its address
}

}  // namespace lumeq::service
