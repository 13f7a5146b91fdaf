// The gzip device against the real gzip: what it packs reads back byte for byte, however the
// reader slices its reads.
#include "file_helpers.h"
#include "guide/gzip_device.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QRandomGenerator>

using lumeq::service::GzipDevice;
using lumeq::service::test::gzipped;

namespace {

TEST(GzipDevice, ReadsBackWhatGzipPackedInAnySlices) {
    // Text that packs well and noise that does not, a few megabytes: many inflate rounds.
    QByteArray original;
    QRandomGenerator random(7);
    for (int i = 0; i < 40'000; ++i) {
        original += QByteArray::number(i) + " <programme channel=\"x\">";
        for (int j = 0; j < 16; ++j) original += static_cast<char>(random.bounded(256));
    }
    QByteArray packed = gzipped(original);
    for (const qint64 slice : {1, 4096, 1 << 20}) {
        QBuffer buffer(&packed);
        buffer.open(QIODevice::ReadOnly);
        ASSERT_TRUE(GzipDevice::looksPacked(buffer));
        GzipDevice device(buffer);
        QByteArray read;
        for (QByteArray part; !(part = device.read(slice)).isEmpty();) read += part;
        EXPECT_EQ(read.size(), original.size()) << slice;
        EXPECT_TRUE(read == original) << slice;
    }
}

TEST(GzipDevice, PlainTextIsNotTakenForGzip) {
    QByteArray text = "<?xml version=\"1.0\"?><tv/>";
    QBuffer buffer(&text);
    buffer.open(QIODevice::ReadOnly);
    EXPECT_FALSE(GzipDevice::looksPacked(buffer));
    EXPECT_EQ(buffer.pos(), 0);
}

}  // namespace
