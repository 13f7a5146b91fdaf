#pragma once
// The address of a programme in a channel's archive, made from the channel's live address and
// what its playlist (or account) says of the archive. Pure: the same question, the same answer.
#include <QByteArray>
#include <QString>
#include <QStringView>

namespace lumeq::service {

enum class CatchupMode {
    None,
    Default,       // catchup-source is the whole archive address
    Append,        // catchup-source follows the live address
    Shift,         // the live address with ?utc=<start>&lutc=<now>
    Flussonic,     // .../<name>.m3u8 → .../<name>-<start>-<duration>.m3u8; any other → .../timeshift_abs-<start>.ts
    FlussonicHls,  // always the .m3u8 form (an .../mpegts address becomes .../index-<start>-<duration>.m3u8)
    FlussonicTs,   // always the .ts form
    Xc,            // .../live/<user>/<pass>/<id>.<ext> → .../timeshift/<user>/<pass>/<minutes>/<Y-m-d:H-M>/<id>.<ext>
};

// The mode a playlist names: "default", "append", "shift", "flussonic", "flussonic-hls",
// "flussonic-ts", "fs", "xc" in any case; None for anything else.
CatchupMode catchupModeNamed(QStringView name);

struct CatchupRequest {
    CatchupMode mode = CatchupMode::None;
    QString address;  // the channel's live address
    // catchup-source: a template with placeholders ({utc} or ${start}, {utcend} or ${end},
    // {lutc} or ${now} or ${timestamp}, {Y} {m} {d} {H} {M} {S}, {duration[:N]}, {offset[:N]},
    // {utc:FORMAT} and the like, {catchup-id}). Default and append need it; the Flussonic
    // modes take it instead of their own form when given; shift and xc go without.
    QString source;
    qint64 start = 0;  // the programme, in seconds since the epoch
    qint64 end = 0;
    qint64 now = 0;
    double correctionHours = 0;  // catchup-correction: the archive's times are this far from the guide's
    // The zone that {Y}…{S}, the FORMAT ones and xc's time are told in, as an IANA id
    // ("Europe/Istanbul"); empty or unknown: UTC. An Xtream server tells its own.
    QByteArray timeZone;
    QString catchupId;  // the guide's catchup-id of the programme
};

// Whether a programme that began at `start` can be asked of an archive that keeps `days` days:
// it has begun, and not before the archive's first moment.
bool inArchiveWindow(int days, qint64 start, qint64 now);

// The archive address, or an empty text when the mode makes none from what it is given (no
// source where one is needed, an address not of the mode's shape).
QString catchupAddress(const CatchupRequest& request);

}  // namespace lumeq::service
