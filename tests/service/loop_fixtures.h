#pragma once
// Small loops written by hand, so that the clocked channels can be checked without ffmpeg, and
// readers of what comes out of them.
#include <QByteArray>

#include <vector>

namespace lumeq::service::test {

constexpr int kVideoPid = 0x100;
constexpr int kAudioPid = 0x101;

// An MPEG-TS loop of `seconds` seconds: each second a programme table, then a video packet
// with the clock reference and a PES head (PTS and DTS), an audio PES head (PTS) and a plain
// video packet. Time stamps start at 1.4 s as ffmpeg's do.
QByteArray tsLoop(int seconds);

// `frames` MPEG-1 layer III frames at 128 kbit/s and 44.1 kHz (417 bytes each), after a few
// bytes that are no frame.
QByteArray mp3Loop(int frames);

// What the packets of a stream carry: the PTS of each PES head of a PID, the clock references,
// the continuity counter of each packet of a PID.
std::vector<qint64> presentationTimes(const QByteArray& ts, int pid);
std::vector<qint64> decodingTimes(const QByteArray& ts, int pid);
std::vector<qint64> clockReferences(const QByteArray& ts);
std::vector<int> continuityCounters(const QByteArray& ts, int pid);

}  // namespace lumeq::service::test
