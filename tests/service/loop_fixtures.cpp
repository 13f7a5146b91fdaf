/*
 * Builds tiny MPEG-TS and MP3 byte streams by hand and reads fields back out of TS packets for the
 * loop tests. packet assembles one 188-byte TS packet, optionally with an adaptation field
 * carrying a PCR. pesHead builds a PES header whose 33-bit PTS and DTS are packed by stamp, and
 * tsLoop strings these together second by second. The readers walk the stream in 188-byte steps
 * through eachPacket and decode the same fields with readStamp and inline PCR arithmetic, so the
 * writers and readers must agree on the layout.
 */
#include "loop_fixtures.h"

namespace lumeq::service::test {

namespace {

// The fixed MPEG-TS packet size. packet pads to it, and eachPacket steps by it, ignoring any
// trailing partial packet.
constexpr qsizetype kPacket = 188;

// Packs a 33-bit time stamp into the five-byte PES form: the top 3 bits, then two groups of 15
// bits, each group followed by a marker bit of 1. The 4-bit prefix goes in the high nibble of the
// first byte.
QByteArray stamp(int prefix, qint64 value) {
    QByteArray out(5, '\0');
    out[0] = char(prefix << 4 | (value >> 29 & 0x0e) | 1);
    out[1] = char(value >> 22);
    out[2] = char((value >> 14 & 0xfe) | 1);
    out[3] = char(value >> 7);
    out[4] = char((value << 1 & 0xfe) | 1);
    return out;
}

qint64 readStamp(const unsigned char* at) {
    // The inverse of stamp: it drops the marker bits and joins the 3 + 15 + 15 bits back together.
    return qint64(at[0] >> 1 & 7) << 30 | qint64(at[1]) << 22 | qint64(at[2] >> 1) << 15 | qint64(at[3]) << 7 | at[4] >> 1;
}

// counter is the PID's continuity counter; it is advanced per packet, and only its low 4 bits are
// written. A pcr below 0 means no adaptation field. The PCR is written as a 33-bit base with a
// zero extension, in the same 90 kHz ticks as the stamps. The payload must fit in what remains of
// 188 bytes.
QByteArray packet(int pid, bool unitStart, int& counter, qint64 pcr, const QByteArray& payload) {
    QByteArray out;
    out += char(0x47);
    out += char((unitStart ? 0x40 : 0) | (pid >> 8 & 0x1f));
    out += char(pid & 0xff);
    // 0x30 marks adaptation field plus payload; 0x10 marks payload only.
    out += char((pcr >= 0 ? 0x30 : 0x10) | (counter++ & 0x0f));
    if (pcr >= 0) {
        out += char(7);
        out += char(0x10);
        out += char(pcr >> 25);
        out += char(pcr >> 17);
        out += char(pcr >> 9);
        out += char(pcr >> 1);
        out += char((pcr & 1) << 7 | 0x7e);
        out += char(0);
    }
    out += payload;
    // Pads the rest of the packet with 0xff stuffing bytes.
    return out + QByteArray(kPacket - out.size(), char(0xff));
}

// The PES packet length is left at zero. A dts below 0 means PTS only, with 5 header bytes and
// prefix 2; otherwise both stamps follow, with 10 bytes and prefixes 3 and 1.
QByteArray pesHead(int streamId, qint64 pts, qint64 dts) {
    QByteArray head("\x00\x00\x01", 3);
    head += char(streamId);
    head += QByteArray(2, '\0');
    head += char(0x80);
    head += char(dts >= 0 ? 0xc0 : 0x80);
    head += char(dts >= 0 ? 10 : 5);
    head += stamp(dts >= 0 ? 3 : 2, pts);
    if (dts >= 0) head += stamp(1, dts);
    return head;
}

// The packets of a PID, with where their payload begins.
template <typename Visit>
void eachPacket(const QByteArray& ts, Visit visit) {
    for (qsizetype at = 0; at + kPacket <= ts.size(); at += kPacket) {
        const auto* p = reinterpret_cast<const unsigned char*>(ts.constData() + at);
        // With an adaptation field, byte 4 holds its length, so the payload starts after the
        // 4-byte header, that length byte and the field itself.
        const int payload = (p[3] & 0x20) ? 5 + p[4] : 4;
        visit(p, (p[1] & 0x1f) << 8 | p[2], payload);
    }
}

std::vector<qint64> stampsAt(const QByteArray& ts, int pid, int offset, int flag) {
    std::vector<qint64> times;
    eachPacket(ts, [&](const unsigned char* p, int packetPid, int payload) {
        const unsigned char* pes = p + payload;
        // Only packets that start a unit and whose payload opens with a PES start code count. flag
        // selects the PTS (0x80) or DTS (0x40) bit of the PES flags byte, and offset, 9 or 14, is
        // where that stamp begins.
        if (packetPid == pid && (p[1] & 0x40) && pes[0] == 0 && pes[1] == 0 && pes[2] == 1 && (pes[7] & flag))
            times.push_back(readStamp(pes + offset));
    });
    return times;
}

}  // namespace

QByteArray tsLoop(int seconds) {
    int pat = 0;
    int video = 0;
    int audio = 0;
    QByteArray out;
    for (int second = 0; second < seconds; ++second) {
        // 90 kHz ticks: second 0 is at 126000, which is 1.4 s, and each further second adds 90000.
        const qint64 at = 126000 + second * 90000;
        out += packet(0, true, pat, -1, QByteArray("\x00\x00\xb0", 3));
        // The PCR is 6000 ticks before the video DTS, and the PTS is 3600 after it. For second 1:
        // DTS 216000, PCR 210000, PTS 219600. Four packets per second make 16 for a four-second
        // loop.
        out += packet(kVideoPid, true, video, at - 6000, pesHead(0xe0, at + 3600, at));
        out += packet(kAudioPid, true, audio, -1, pesHead(0xc0, at, -1));
        out += packet(kVideoPid, false, video, -1, QByteArray(10, 'v'));
    }
    return out;
}

QByteArray mp3Loop(int frames) {
    // Four leading bytes that are not a frame, which readers must skip.
    QByteArray out("junk");
    for (int frame = 0; frame < frames; ++frame) {
        // Filling each frame with its own index lets a test tell frames apart. The first four
        // bytes are then overwritten with the frame header.
        QByteArray bytes(417, char(frame));
        bytes[0] = char(0xff);
        bytes[1] = char(0xfb);
        bytes[2] = char(0x90);
        bytes[3] = char(0x64);
        out += bytes;
    }
    return out;
}

std::vector<qint64> presentationTimes(const QByteArray& ts, int pid) {
    return stampsAt(ts, pid, 9, 0x80);
}

std::vector<qint64> decodingTimes(const QByteArray& ts, int pid) {
    return stampsAt(ts, pid, 14, 0x40);
}

std::vector<qint64> clockReferences(const QByteArray& ts) {
    std::vector<qint64> pcrs;
    eachPacket(ts, [&](const unsigned char* p, int, int) {
        // The PCR counts only when the adaptation field flag is set, the field is at least 7 bytes
        // long and its PCR flag is on. Only the 33-bit base is read back.
        if ((p[3] & 0x20) && p[4] >= 7 && (p[5] & 0x10))
            pcrs.push_back(qint64(p[6]) << 25 | qint64(p[7]) << 17 | qint64(p[8]) << 9 | qint64(p[9]) << 1 | p[10] >> 7);
    });
    return pcrs;
}

std::vector<int> continuityCounters(const QByteArray& ts, int pid) {
    std::vector<int> counters;
    eachPacket(ts, [&](const unsigned char* p, int packetPid, int) {
        if (packetPid == pid) counters.push_back(p[3] & 0x0f);
    });
    return counters;
}

}  // namespace lumeq::service::test
