/*
 * Splits a cached MP3 into frames and gives each to MediaLoop as a start point. A frame is due
 * once all the samples of the frames before it have played, counted in kTicksPerSecond ticks.
 * readHead turns four head bytes into a frame length, a sample count and a sample rate. The
 * constructor walks the bytes, skips any place where no whole frame at the stream's rate begins,
 * and finishes with the end of the last frame and the total length.
 */
#include "builtin/mp3_loop.h"

namespace lumeq::service {

namespace {

struct FrameHead {
    qsizetype size = 0;  // 0: no MP3 frame begins here
    int samples = 0;
    int rate = 0;
};

// An MPEG audio layer III frame head (MPEG-1, 2 or 2.5).
FrameHead readHead(const unsigned char* at) {
    if (at[0] != 0xff || (at[1] & 0xe0) != 0xe0 || (at[1] >> 1 & 3) != 1) return {};
    const int version = at[1] >> 3 & 3;  // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
    if (version == 1) return {};
    static const int mpeg1Rates[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const int mpeg2Rates[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
    static const int sampleRates[] = {44100, 48000, 32000, 0};
    const int kbps = (version == 3 ? mpeg1Rates : mpeg2Rates)[at[2] >> 4];
    const int rate = sampleRates[at[2] >> 2 & 3] / (version == 3 ? 1 : version == 2 ? 2 : 4);
    if (kbps == 0 || rate == 0) return {};
    const int samples = version == 3 ? 1152 : 576;
    // Length is samples/8 × bitrate ÷ sample rate, plus one padding byte: MPEG-1 at 128 kbps and
    // 44100 Hz gives 144 × 128000 / 44100 = 417, or 418 with the padding bit.
    return {qsizetype(samples / 8) * kbps * 1000 / rate + (at[2] >> 1 & 1), samples, rate};
}

}  // namespace

Mp3Loop::Mp3Loop(QByteArray mp3) : MediaLoop(std::move(mp3)) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data().constData());
    qint64 samples = 0;
    int rate = 0;
    qsizetype at = 0;
    qsizetype end = 0;
    while (at + 4 <= data().size()) {
        const FrameHead head = readHead(bytes + at);
        // A head whose frame would run past the data, or whose rate differs from the first
        // frame's, is taken for a false sync.
        if (head.size == 0 || at + head.size > data().size() || (rate && head.rate != rate)) {
            ++at;  // not a frame of this stream: look further
            continue;
        }
        rate = head.rate;
        addUnit(at, samples * kTicksPerSecond / rate, true);
        samples += head.samples;
        at += head.size;
        end = at;
    }
    // Bytes after the last whole frame fall outside the loop; with no frame found, rate stays 0
    // and so does the duration.
    finish(end, rate ? samples * kTicksPerSecond / rate : 0);
}

}  // namespace lumeq::service
