/*
 * Checks the ICY metadata format: a block's first byte counts 16-byte units, the text follows
 * padded with zero bytes, and the interleaver puts a block after every interval bytes of body,
 * with the title only in the first block.
 */
#include <gtest/gtest.h>

#include "net/icy.h"

namespace lumeq::service {

namespace {

TEST(IcyMetadata, BlockIsALengthByteThenTheTitleInUtf8PaddedTo16) {
    const QByteArray block = icyMetadataBlock(QStringLiteral("Türkü FM"));
    const QByteArray text = QByteArray("StreamTitle='T\xc3\xbcrk\xc3\xbc FM';");  // 25 bytes
    // 25 bytes of text round up to two 16-byte units, so the length byte is 2 and the block is 1 +
    // 32 bytes.
    EXPECT_EQ(block.at(0), 2);
    EXPECT_EQ(block.size(), 1 + 32);
    EXPECT_EQ(block.mid(1, text.size()), text);
    EXPECT_EQ(block.mid(1 + text.size()), QByteArray(32 - text.size(), '\0'));
}

TEST(IcyMetadata, InterleaverPutsABlockAfterEveryIntervalTitleFirst) {
    IcyInterleaver interleaver(4, QStringLiteral("A"));
    // Pieces of any size give the same stream as one piece.
    QByteArray out = interleaver.wrap("abc");
    out += interleaver.wrap("defgh");
    out += interleaver.wrap("ijkl");
    // With interval 4, pieces of 3, 5 and 4 bytes split as abcd, efgh and ijkl; every block after
    // the first is a single zero length byte.
    EXPECT_EQ(out, "abcd" + icyMetadataBlock(QStringLiteral("A")) + "efgh" + QByteArray(1, '\0') + "ijkl"
                       + QByteArray(1, '\0'));
}

TEST(IcyMetadata, WholeBodyThenOneBlockWhenTheIntervalIsTheBodySize) {
    const QByteArray playlist = "#EXTM3U\n#EXT-X-VERSION:3\n";
    EXPECT_EQ(IcyInterleaver(playlist.size(), QStringLiteral("Lumeq Haber")).wrap(playlist),
              playlist + icyMetadataBlock(QStringLiteral("Lumeq Haber")));
}

}  // namespace

}  // namespace lumeq::service
