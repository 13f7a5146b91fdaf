/*
 * Builds ICY metadata blocks and splices them into a body every interval bytes. The position
 * carries across calls, so one interleaver serves a client's whole stream.
 */
#include "net/icy.h"

namespace lumeq::service {

QByteArray icyMetadataBlock(const QString& title) {
    const QByteArray text = "StreamTitle='" + title.toUtf8() + "';";
    // Length in 16-byte units, rounded up: a 20-byte text gives 2, and 12 zero bytes pad it to 32.
    const qsizetype units = (text.size() + 15) / 16;
    QByteArray block(1, static_cast<char>(units));
    block += text;
    block += QByteArray(units * 16 - text.size(), '\0');
    return block;
}

IcyInterleaver::IcyInterleaver(qsizetype interval, const QString& title)
    : interval_(interval), nextBlock_(icyMetadataBlock(title)) {}

QByteArray IcyInterleaver::wrap(const QByteArray& body) {
    QByteArray out;
    qsizetype at = 0;
    while (at < body.size()) {
        const qsizetype take = qMin(interval_ - sinceBlock_, body.size() - at);
        out += body.mid(at, take);
        at += take;
        sinceBlock_ += take;
        if (sinceBlock_ == interval_) {
            out += nextBlock_;
            // Every block after the first is a single zero byte.
            nextBlock_ = QByteArray(1, '\0');
            sinceBlock_ = 0;
        }
    }
    return out;
}

}  // namespace lumeq::service
