/*
 * Builds a programme's archive address from a CatchupRequest. catchupAddress corrects start and
 * end, resolves the zone and picks a form by mode. Template modes expand catchup-source
 * placeholders through expanded, placeholderValue and formatted. Shift adds a query, Flussonic
 * modes rename the last path segment, and xc rebuilds the whole path. An empty text means no
 * address.
 */
#include "playlists/catchup_address.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

#include <cmath>
#include <optional>

namespace lumeq::service {

namespace {

// The corrected start and end, the uncorrected now, the zone and the guide's catchup-id.
struct Moments {
    qint64 start;
    qint64 end;
    qint64 now;
    QTimeZone zone;
    QString catchupId;
};

QTimeZone zoneNamed(const QByteArray& id) {
    if (!id.isEmpty())
        if (QTimeZone zone(id); zone.isValid()) return zone;
    return QTimeZone::utc();
}

QString padded(int value, int width) {
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// The moment in the zone, strftime's letters Y m d H M S (a "%" before one is allowed) written
// out and anything else as it stands.
QString formatted(qint64 seconds, const QTimeZone& zone, QStringView format) {
    const QDateTime at = QDateTime::fromSecsSinceEpoch(seconds, zone);
    QString text;
    // Characters are read one at a time, so a % is dropped and the letter after it still formats:
    // "%m" and "m" both give the two-digit month.
    for (const QChar c : format) {
        switch (c.unicode()) {
        case 'Y': text += padded(at.date().year(), 4); break;
        case 'm': text += padded(at.date().month(), 2); break;
        case 'd': text += padded(at.date().day(), 2); break;
        case 'H': text += padded(at.time().hour(), 2); break;
        case 'M': text += padded(at.time().minute(), 2); break;
        case 'S': text += padded(at.time().second(), 2); break;
        case '%': break;
        default: text += c;
        }
    }
    return text;
}

// What one placeholder stands for; nothing for a name it does not know (it is left as written).
std::optional<QString> placeholderValue(const QString& name, const QString& argument, const Moments& m) {
    const QString lower = name.toLower();
    std::optional<qint64> moment;
    // Without an argument a moment comes out as epoch seconds; with one, the argument is a format,
    // as in {utc:Y-m-d}.
    if (lower == u"utc" || lower == u"start") moment = m.start;
    else if (lower == u"utcend" || lower == u"end") moment = m.end;
    else if (lower == u"lutc" || lower == u"now" || lower == u"timestamp") moment = m.now;
    if (moment) return argument.isEmpty() ? QString::number(*moment) : formatted(*moment, m.zone, argument);
    // Names match in any case except the single letters, where {m} is the month and {M} the
    // minute.
    if (name.size() == 1 && QStringLiteral("YmdHMS").contains(name)) return formatted(m.start, m.zone, name);
    if (lower == u"duration" || lower == u"offset") {
        bool ok = true;
        // The argument divides the seconds: {duration:60} of a 5400-second programme gives 90. A
        // non-number, zero or negative divisor leaves the placeholder as written.
        const qint64 divisor = argument.isEmpty() ? 1 : argument.toLongLong(&ok);
        if (!ok || divisor <= 0) return std::nullopt;
        return QString::number((lower == u"duration" ? m.end - m.start : m.now - m.start) / divisor);
    }
    if (lower == u"catchup-id") return m.catchupId;
    return std::nullopt;
}

// The template with its placeholders, "{name}", "{name:argument}" or the same after a "$", filled in.
QString expanded(const QString& pattern, const Moments& m) {
    // A name starts with a letter and may hold hyphens, as catchup-id does. The argument runs to
    // the closing brace and contains no braces.
    static const QRegularExpression placeholder(QStringLiteral(R"(\$?\{([A-Za-z][A-Za-z-]*)(?::([^{}]*))?\})"));
    QString text;
    qsizetype from = 0;
    for (auto it = placeholder.globalMatch(pattern); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        text += QStringView(pattern).mid(from, match.capturedStart() - from);
        // An unknown name puts back the whole match, including any $.
        text += placeholderValue(match.captured(1), match.captured(2), m).value_or(match.captured(0));
        from = match.capturedEnd();
    }
    text += QStringView(pattern).mid(from);
    return text;
}

// Flussonic's archive: the last segment of the path becomes "<name>-<start>-<duration>.m3u8"
// (HLS) or "timeshift_abs-<start>.ts" (MPEG-TS); the query stays.
QString flussonicAddress(CatchupMode mode, const QString& address, const Moments& m) {
    const qsizetype queryAt = address.indexOf(u'?');
    const QString path = queryAt < 0 ? address : address.left(queryAt);
    const qsizetype authority = path.indexOf(QLatin1StringView("://"));
    if (authority < 0 || path.indexOf(u'/', authority + 3) < 0) return {};  // no path to rename the end of
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString segment = path.mid(slash + 1);
    const bool playlist = segment.endsWith(QLatin1StringView(".m3u8"), Qt::CaseInsensitive);
    const bool hls = mode == CatchupMode::FlussonicHls || (mode == CatchupMode::Flussonic && playlist);
    // With start 1000 and end 4600, .../ch/index.m3u8 becomes .../ch/index-1000-3600.m3u8. A bare
    // ".m3u8" segment, or HLS forced on a non-playlist, is named index instead.
    const QString archived = hls ? QStringLiteral("%1-%2-%3.m3u8")
                                       .arg(playlist && segment.size() > 5 ? segment.chopped(5) : QStringLiteral("index"))
                                       .arg(m.start)
                                       .arg(m.end - m.start)
                                 : QStringLiteral("timeshift_abs-%1.ts").arg(m.start);
    return path.left(slash + 1) + archived + (queryAt < 0 ? QString() : address.mid(queryAt));
}

// An Xtream server's archive: "<origin>/[live/]<user>/<pass>/<id>[.<ext>]" becomes
// "<origin>/timeshift/<user>/<pass>/<minutes>/<Y-m-d:H-M in the server's zone>/<id>.<ext>".
QString xtreamAddress(const QString& address, const Moments& m) {
    const qsizetype authority = address.indexOf(QLatin1StringView("://"));
    const qsizetype pathAt = authority < 0 ? -1 : address.indexOf(u'/', authority + 3);
    if (pathAt < 0) return {};
    QString path = address.mid(pathAt + 1);
    path.truncate(std::min(path.indexOf(u'?') < 0 ? path.size() : path.indexOf(u'?'),
                           path.indexOf(u'#') < 0 ? path.size() : path.indexOf(u'#')));
    QStringList parts = path.split(u'/');
    // The live prefix is optional, giving four parts with it or three without. An empty part, as
    // from a doubled or trailing slash, rejects the address.
    if (parts.size() == 4 && parts.front() == u"live") parts.removeFirst();
    if (parts.size() != 3 || parts.contains(QString())) return {};
    const qsizetype dot = parts[2].lastIndexOf(u'.');
    // A leading dot is not taken as an extension, and an id without one gets .ts.
    const QString id = dot > 0 ? parts[2].left(dot) : parts[2];
    const QString extension = dot > 0 ? parts[2].mid(dot) : QStringLiteral(".ts");
    // Minutes round up: a 3601-second programme asks for 61.
    const qint64 minutes = (m.end - m.start + 59) / 60;
    return QStringLiteral("%1/timeshift/%2/%3/%4/%5/%6%7")
        .arg(address.left(pathAt), parts[0], parts[1], QString::number(minutes),
             formatted(m.start, m.zone, u"Y-m-d:H-M"), id, extension);
}

}  // namespace

CatchupMode catchupModeNamed(QStringView name) {
    static const std::pair<QLatin1StringView, CatchupMode> names[] = {
        {QLatin1StringView("default"), CatchupMode::Default},
        {QLatin1StringView("append"), CatchupMode::Append},
        {QLatin1StringView("shift"), CatchupMode::Shift},
        {QLatin1StringView("flussonic"), CatchupMode::Flussonic},
        {QLatin1StringView("flussonic-hls"), CatchupMode::FlussonicHls},
        {QLatin1StringView("flussonic-ts"), CatchupMode::FlussonicTs},
        {QLatin1StringView("fs"), CatchupMode::FlussonicTs},
        {QLatin1StringView("xc"), CatchupMode::Xc},
    };
    const QStringView trimmed = name.trimmed();
    for (const auto& [text, mode] : names)
        if (trimmed.compare(text, Qt::CaseInsensitive) == 0) return mode;
    return CatchupMode::None;
}

bool inArchiveWindow(int days, qint64 start, qint64 now) {
    // With 7 days and now at 1000000, starts from 395200 through 1000000 are inside; days of 0 or
    // less never are.
    return days > 0 && start <= now && start >= now - qint64(days) * 86400;
}

QString catchupAddress(const CatchupRequest& request) {
    // An empty or reversed span gives no address, whatever the mode.
    if (request.end <= request.start) return {};
    // The correction is rounded to whole seconds: 1.5 hours adds 5400 to both start and end.
    const qint64 correction = std::llround(request.correctionHours * 3600);
    const Moments m{request.start + correction, request.end + correction, request.now,
                    zoneNamed(request.timeZone), request.catchupId};
    switch (request.mode) {
    case CatchupMode::None: return {};
    case CatchupMode::Default: return request.source.isEmpty() ? QString() : expanded(request.source, m);
    case CatchupMode::Append:
        return request.source.isEmpty() ? QString() : request.address + expanded(request.source, m);
    case CatchupMode::Shift:
        // Extends an existing query with & or starts one with ?.
        return request.address + (request.address.contains(u'?') ? u'&' : u'?') +
               QStringLiteral("utc=%1&lutc=%2").arg(m.start).arg(m.now);
    case CatchupMode::Flussonic:
    case CatchupMode::FlussonicHls:
    case CatchupMode::FlussonicTs:
        // A given source replaces the Flussonic form entirely.
        return request.source.isEmpty() ? flussonicAddress(request.mode, request.address, m) : expanded(request.source, m);
    case CatchupMode::Xc: return xtreamAddress(request.address, m);
    }
    return {};
}

}  // namespace lumeq::service
