/*
 * Inflates gzip data from another device on demand. The z_stream is hidden behind a struct so zlib
 * stays out of the header. readData pulls packed input in chunks into input_, which must live
 * until zlib has consumed it, and inflates until some output is produced. It moves on across
 * concatenated members by resetting the stream.
 */
#include "guide/gzip_device.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace lumeq::service {

namespace {

// How much packed data is read from the source at a time.
constexpr qint64 kInputChunk = 64 * 1024;
// 15 bits of window, +16: gzip only (not raw zlib data).
constexpr int kGzipWindowBits = 15 + 16;

}  // namespace

struct GzipDevice::Stream {
    z_stream z{};
};

GzipDevice::GzipDevice(QIODevice& packed) : packed_(packed), stream_(std::make_unique<Stream>()) {
    // If zlib cannot start, stream_ stays empty and every read fails.
    if (inflateInit2(&stream_->z, kGzipWindowBits) != Z_OK) stream_.reset();
    // Opened at once so callers can read without opening the device themselves.
    QIODevice::open(QIODevice::ReadOnly);
}

GzipDevice::~GzipDevice() {
    if (stream_) inflateEnd(&stream_->z);
}

// peek leaves the bytes in the device for the real reader.
bool GzipDevice::looksPacked(QIODevice& device) {
    return device.peek(2) == QByteArrayLiteral("\x1f\x8b");
}

qint64 GzipDevice::fail(const QString& why) {
    setErrorString(why);
    return -1;
}

// Loops only while nothing has been produced, since zlib may consume input, such as a member's
// header, without output; a read returns as soon as any bytes are out.
qint64 GzipDevice::readData(char* data, qint64 maxSize) {
    if (!stream_) return fail(QStringLiteral("zlib could not start"));
    if (maxSize <= 0) return 0;
    z_stream& z = stream_->z;
    z.next_out = reinterpret_cast<Bytef*>(data);
    z.avail_out = static_cast<uInt>(std::min<qint64>(maxSize, std::numeric_limits<uInt>::max()));
    const uInt wanted = z.avail_out;
    while (z.avail_out == wanted && !ended_) {
        if (z.avail_in == 0) {
            input_ = packed_.read(kInputChunk);
            z.next_in = reinterpret_cast<Bytef*>(input_.data());
            z.avail_in = static_cast<uInt>(input_.size());
            // The source ran dry before the last member ended.
            if (input_.isEmpty()) return fail(QStringLiteral("the gzip data ends in the middle"));
        }
        const int result = inflate(&z, Z_NO_FLUSH);
        if (result == Z_STREAM_END) {
            // Another member may follow; gzip's own tools read them as one text.
            if (z.avail_in == 0 && packed_.peek(1).isEmpty()) ended_ = true;
            else inflateReset(&z);
        } else if (result != Z_OK && result != Z_BUF_ERROR) {
            // Z_BUF_ERROR only means no progress without more input, which the next pass fetches.
            return fail(QStringLiteral("the gzip data is damaged"));
        }
    }
    // Bytes produced by this call; 0 once the last member has ended, which marks the end of the
    // text.
    return wanted - z.avail_out;
}

// The device is read-only; writes always fail.
qint64 GzipDevice::writeData(const char*, qint64) {
    return -1;
}

}  // namespace lumeq::service
