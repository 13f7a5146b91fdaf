#include "builtin/ts_loop.h"

#include <QMap>

#include <algorithm>

namespace lumeq::service {

namespace {

constexpr qint64 kTimeStampWrap = qint64(1) << 33;

using Packet = const unsigned char*;

int pidOf(Packet packet) {
    return (packet[1] & 0x1f) << 8 | packet[2];
}

bool hasPayload(Packet packet) {
    return packet[3] & 0x10;
}

bool hasAdaptation(Packet packet) {
    return packet[3] & 0x20;
}

// The clock reference's place in the packet, or -1.
int pcrAt(Packet packet) {
    return hasAdaptation(packet) && packet[4] >= 7 && (packet[5] & 0x10) ? 6 : -1;
}

qint64 readPcr(Packet at) {
    return qint64(at[0]) << 25 | qint64(at[1]) << 17 | qint64(at[2]) << 9 | qint64(at[3]) << 1 | at[4] >> 7;
}

void writePcr(unsigned char* at, qint64 base) {
    at[0] = base >> 25;
    at[1] = base >> 17;
    at[2] = base >> 9;
    at[3] = base >> 1;
    at[4] = (base & 1) << 7 | (at[4] & 0x7f);
}

qint64 readStamp(Packet at) {
    return qint64(at[0] >> 1 & 7) << 30 | qint64(at[1]) << 22 | qint64(at[2] >> 1) << 15 | qint64(at[3]) << 7 | at[4] >> 1;
}

void writeStamp(unsigned char* at, qint64 stamp) {
    at[0] = (at[0] & 0xf1) | (stamp >> 29 & 0x0e);
    at[1] = stamp >> 22;
    at[2] = (stamp >> 14 & 0xfe) | 1;
    at[3] = stamp >> 7;
    at[4] = (stamp << 1 & 0xfe) | 1;
}

// Where a packet's PES head begins when it starts an audio or video PES with time stamps, or -1.
int pesAt(Packet packet) {
    if (!(packet[1] & 0x40) || !hasPayload(packet)) return -1;
    const int payload = hasAdaptation(packet) ? 5 + packet[4] : 4;
    if (payload + 14 > TsLoop::kPacketSize) return -1;
    Packet pes = packet + payload;
    const bool media = pes[3] == 0xbd || (pes[3] >= 0xc0 && pes[3] <= 0xef);
    return pes[0] == 0 && pes[1] == 0 && pes[2] == 1 && media && (pes[7] & 0x80) ? payload : -1;
}

bool isPat(Packet packet) {
    return pidOf(packet) == 0 && (packet[1] & 0x40);
}

// The first and last presentation time of one stream and how many it has.
struct StampSpan {
    qint64 first = 0;
    qint64 last = 0;
    qint64 count = 0;
};

}  // namespace

TsLoop::TsLoop(QByteArray ts) : MediaLoop(std::move(ts)) {
    const auto* bytes = reinterpret_cast<Packet>(data().constData());
    const qsizetype whole = data().size() / kPacketSize * kPacketSize;
    // A packet is due at the clock reference last seen; those before the first, at once.
    std::vector<qint64> pcrs;
    for (qsizetype at = 0; at < whole; at += kPacketSize)
        if (const int pcr = pcrAt(bytes + at); pcr >= 0 && bytes[at] == 0x47) pcrs.push_back(readPcr(bytes + at + pcr));
    const qint64 firstPcr = pcrs.empty() ? 0 : pcrs.front();

    QMap<int, StampSpan> spans;
    qint64 due = 0;
    for (qsizetype at = 0; at < whole; at += kPacketSize) {
        Packet packet = bytes + at;
        if (packet[0] != 0x47) continue;
        if (const int pcr = pcrAt(packet); pcr >= 0) due = std::max(due, readPcr(packet + pcr) - firstPcr);
        if (hasPayload(packet)) ++packetsWithPayload_[pidOf(packet)];
        if (const int pes = pesAt(packet); pes >= 0) {
            StampSpan& span = spans[pidOf(packet)];
            const qint64 pts = readStamp(packet + pes + 9);
            span.first = span.count ? std::min(span.first, pts) : pts;
            span.last = span.count ? std::max(span.last, pts) : pts;
            ++span.count;
        }
        addUnit(at, due, isPat(packet));
    }
    // A pass lasts as long as its longest stream, the last frame's length guessed from the
    // average: the next pass's first frame then comes right after it, as when ffmpeg loops.
    qint64 duration = 0;
    for (const StampSpan& span : spans)
        if (span.count > 1) duration = std::max(duration, (span.last - span.first) * span.count / (span.count - 1));
    finish(whole, duration);
}

void TsLoop::adapt(char* unit, qsizetype, qint64 pass) const {
    auto* packet = reinterpret_cast<unsigned char*>(unit);
    if (packet[0] != 0x47 || pass == 0) return;
    const qint64 shift = pass * duration() % kTimeStampWrap;
    if (const int pcr = pcrAt(packet); pcr >= 0) writePcr(packet + pcr, (readPcr(packet + pcr) + shift) % kTimeStampWrap);
    if (const int pes = pesAt(packet); pes >= 0) {
        unsigned char* head = packet + pes;
        writeStamp(head + 9, (readStamp(head + 9) + shift) % kTimeStampWrap);
        if ((head[7] & 0xc0) == 0xc0 && pes + 19 <= kPacketSize) writeStamp(head + 14, (readStamp(head + 14) + shift) % kTimeStampWrap);
    }
    const qint64 counted = packetsWithPayload_.value(pidOf(packet));
    packet[3] = (packet[3] & 0xf0) | ((packet[3] & 0x0f) + pass % 16 * counted) % 16;
}

}  // namespace lumeq::service
