// The skin pictures load from the embedded resources with the sizes and fixed
// colours the windows are laid out for.
#include "skin/skin.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>

using lumeq::skin::artScaleFor;
using lumeq::skin::picture;

namespace {

struct Named {
    const char* name;
    int width;
    int height;
};

const Named kPictures[] = {
    {"kapat", 22, 17}, {"buton_kapat_2", 22, 17}, {"simge", 22, 17}, {"buton_simge_2", 22, 17},
    {"play", 22, 18}, {"buton_play_2", 22, 18}, {"buton_play_3", 22, 18},
    {"stop1", 22, 18}, {"buton_stop_2", 22, 18}, {"volek", 22, 18}, {"buton_eksi_2", 22, 18},
    {"volar", 22, 18}, {"buton_arti_2", 22, 18},
    {"mute", 22, 18}, {"buton_mute_2", 22, 18}, {"buton_mute_3", 22, 18},
    {"info", 21, 22}, {"buton_info_2", 21, 22}, {"yardim", 21, 22}, {"buton_yardim_2", 21, 22},
    {"tamekran", 21, 22}, {"buton_tamekran_2", 21, 22}, {"top1", 21, 22}, {"buton_top_2", 21, 22},
    {"liste", 21, 22}, {"buton_liste_2", 21, 22},
    {"art_ust", 1, 146}, {"art_orta", 2, 1}, {"art_alt", 1, 146}, {"alt_bar", 1, 29},
    {"ayrac", 2, 22}, {"grip", 15, 14}, {"ses_gosterge", 31, 18},
    {"logo", 91, 21}, {"yapimci", 65, 74}, {"el", 32, 32},
    {"icon_16", 16, 16}, {"icon_32", 32, 32}, {"icon_48", 48, 48},
    {"icon_64", 64, 64}, {"icon_128", 128, 128}, {"icon_256", 256, 256},
};

QImage image(const char* name, int artScale = 1) {
    return picture(QString::fromLatin1(name), artScale).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The pointer and the icons come in one size; the windows' pictures in two.
bool hasScaledSet(const Named& p) {
    const QString name = QString::fromLatin1(p.name);
    return name != QStringLiteral("el") && !name.startsWith(QStringLiteral("icon_"));
}

int channelGap(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)),
                     std::abs(qAlpha(a) - qAlpha(b))});
}

// 2x2 blocks of a twice-size picture whose pixels differ: edges drawn at the
// finer pixel, which a doubled picture never has.
int mixedBlocks(const QImage& fine) {
    int mixed = 0;
    for (int y = 0; y + 1 < fine.height(); y += 2)
        for (int x = 0; x + 1 < fine.width(); x += 2) {
            const QRgb c = fine.pixel(x, y);
            if (channelGap(c, fine.pixel(x + 1, y)) > 24 || channelGap(c, fine.pixel(x, y + 1)) > 24 ||
                channelGap(c, fine.pixel(x + 1, y + 1)) > 24)
                ++mixed;
        }
    return mixed;
}

// The mean gap per channel between a picture and a twice-size one averaged down.
double meanGapToHalf(const QImage& coarse, const QImage& fine) {
    const QImage half = fine.scaled(coarse.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    double sum = 0;
    for (int y = 0; y < coarse.height(); ++y)
        for (int x = 0; x < coarse.width(); ++x) {
            const QRgb a = coarse.pixel(x, y), b = half.pixel(x, y);
            sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) +
                   std::abs(qAlpha(a) - qAlpha(b));
        }
    return sum / (4.0 * coarse.width() * coarse.height());
}

QRgb grey(int level) { return qRgb(level, level, level); }

bool isLightBlue(QRgb c) {
    return qAlpha(c) == 255 && qBlue(c) >= 200 && qBlue(c) >= qRed(c) + 60;
}

int countPixels(const QImage& art, bool (*test)(QRgb)) {
    int count = 0;
    for (int y = 0; y < art.height(); ++y)
        for (int x = 0; x < art.width(); ++x)
            count += test(art.pixel(x, y)) ? 1 : 0;
    return count;
}

bool isRed(QRgb c) {
    return qAlpha(c) == 255 && qRed(c) > 150 && qRed(c) > qGreen(c) + 80 && qRed(c) > qBlue(c) + 80;
}

TEST(SkinPictures, EveryPictureLoadsWithItsExactSize) {
    for (const Named& p : kPictures) {
        SCOPED_TRACE(p.name);
        const QPixmap pixmap = picture(QString::fromLatin1(p.name));
        ASSERT_FALSE(pixmap.isNull());
        EXPECT_EQ(pixmap.size(), QSize(p.width, p.height));
    }
}

TEST(SkinPictures, UnknownNameGivesNullPixmap) {
    EXPECT_TRUE(picture(QStringLiteral("no_such_picture")).isNull());
    EXPECT_TRUE(picture(QString()).isNull());
}

// The pixels the layouts rely on: ends of the background gradients, their
// closing rows and the two columns of the engraved separator.
TEST(SkinPictures, FixedColoursSitWhereDescribed) {
    struct Pixel {
        const char* name;
        int x;
        int y;
        QRgb colour;
    };
    const Pixel pixels[] = {
        {"art_ust", 0, 0, grey(255)},   {"art_ust", 0, 1, grey(228)},   {"art_ust", 0, 145, grey(203)},
        {"art_orta", 0, 0, grey(203)},  {"art_orta", 1, 0, grey(203)},
        {"art_alt", 0, 0, grey(203)},   {"art_alt", 0, 144, grey(178)}, {"art_alt", 0, 145, grey(127)},
        {"alt_bar", 0, 0, grey(182)},   {"alt_bar", 0, 27, grey(178)},  {"alt_bar", 0, 28, grey(127)},
    };
    for (const Pixel& p : pixels) {
        SCOPED_TRACE(testing::Message() << p.name << " at " << p.x << "," << p.y);
        EXPECT_EQ(image(p.name).pixel(p.x, p.y), p.colour);
    }
}

TEST(SkinPictures, SeparatorIsADarkAndALightColumn) {
    const QImage ayrac = image("ayrac");
    for (int y = 0; y < ayrac.height(); ++y) {
        EXPECT_EQ(ayrac.pixel(0, y), grey(127)) << "row " << y;
        EXPECT_EQ(ayrac.pixel(1, y), grey(229)) << "row " << y;
    }
}

// Between their fixed ends the backgrounds are opaque greys that only darken downwards.
TEST(SkinPictures, BackgroundGradientsAreOpaqueGreysDarkeningDownwards) {
    for (const char* name : {"art_ust", "art_alt", "alt_bar"}) {
        SCOPED_TRACE(name);
        const QImage strip = image(name);
        int previous = 256;
        for (int y = 0; y < strip.height(); ++y) {
            const QRgb c = strip.pixel(0, y);
            ASSERT_EQ(qAlpha(c), 255) << "row " << y;
            ASSERT_TRUE(qRed(c) == qGreen(c) && qGreen(c) == qBlue(c)) << "row " << y;
            EXPECT_LE(qRed(c), previous) << "row " << y;
            previous = qRed(c);
        }
    }
}

TEST(SkinPictures, PressedAndStatePicturesDifferFromTheirRestPicture) {
    const std::pair<const char*, const char*> pairs[] = {
        {"kapat", "buton_kapat_2"},   {"simge", "buton_simge_2"},   {"play", "buton_play_2"},
        {"play", "buton_play_3"},     {"stop1", "buton_stop_2"},    {"volek", "buton_eksi_2"},
        {"volar", "buton_arti_2"},    {"mute", "buton_mute_2"},     {"mute", "buton_mute_3"},
        {"info", "buton_info_2"},     {"yardim", "buton_yardim_2"}, {"tamekran", "buton_tamekran_2"},
        {"top1", "buton_top_2"},      {"liste", "buton_liste_2"},
    };
    for (const auto& [rest, other] : pairs) {
        SCOPED_TRACE(testing::Message() << rest << " / " << other);
        const QImage a = image(rest);
        const QImage b = image(other);
        EXPECT_EQ(a.size(), b.size());
        EXPECT_NE(a, b);
    }
}

// Rounded buttons light their whole face blue when pressed; the face beside the
// glyph is grey at rest.
TEST(SkinPictures, PressedRoundButtonsHaveABlueFace) {
    const std::pair<const char*, const char*> pairs[] = {
        {"kapat", "buton_kapat_2"}, {"simge", "buton_simge_2"}, {"play", "buton_play_2"},
        {"stop1", "buton_stop_2"},  {"volek", "buton_eksi_2"},  {"volar", "buton_arti_2"},
        {"mute", "buton_mute_2"},
    };
    for (const auto& [rest, pressed] : pairs) {
        SCOPED_TRACE(testing::Message() << rest << " / " << pressed);
        const QImage up = image(rest);
        const QImage down = image(pressed);
        const QPoint face(3, up.height() / 2);
        const QRgb grey = up.pixel(face);
        EXPECT_EQ(qAlpha(grey), 255);
        EXPECT_LE(std::abs(qRed(grey) - qBlue(grey)), 6);
        const QRgb lit = down.pixel(face);
        EXPECT_EQ(qAlpha(lit), 255);
        EXPECT_GE(qBlue(lit), qRed(lit) + 60);
    }
}

// Tiles show their glyph in light blue only when pressed (or on).
TEST(SkinPictures, OnlyPressedTilesShowALightBlueGlyph) {
    const std::pair<const char*, const char*> pairs[] = {
        {"info", "buton_info_2"}, {"yardim", "buton_yardim_2"}, {"tamekran", "buton_tamekran_2"},
        {"top1", "buton_top_2"},  {"liste", "buton_liste_2"},
    };
    for (const auto& [rest, pressed] : pairs) {
        SCOPED_TRACE(testing::Message() << rest << " / " << pressed);
        EXPECT_EQ(countPixels(image(rest), isLightBlue), 0);
        EXPECT_GE(countPixels(image(pressed), isLightBlue), 10);
    }
}

// Every button of a row shows a different glyph, so no two rest pictures may coincide.
TEST(SkinPictures, RestPicturesAreAllDifferent) {
    const char* rests[] = {"kapat", "simge", "play", "stop1", "volek", "volar", "mute",
                           "buton_play_3", "buton_mute_3",
                           "info", "yardim", "tamekran", "top1", "liste"};
    for (const char* a : rests)
        for (const char* b : rests)
            if (a != b && image(a).size() == image(b).size()) {
                EXPECT_NE(image(a), image(b)) << a << " / " << b;
            }
}

TEST(SkinPictures, OnlyTheMutedSpeakerIsRed) {
    EXPECT_GE(countPixels(image("buton_mute_3"), isRed), 12);
    EXPECT_EQ(countPixels(image("mute"), isRed), 0);
    EXPECT_EQ(countPixels(image("buton_mute_2"), isRed), 0);
}

// Scaled screens take the finer set; only an unscaled one takes the plain set.
TEST(ScaledSkinPictures, AScaledScreenTakesTheTwiceSizeSet) {
    const std::pair<qreal, int> cases[] = {{1.0, 1}, {0.75, 1}, {1.25, 2}, {1.5, 2}, {2.0, 2}, {3.0, 2}};
    for (const auto& [ratio, scale] : cases)
        EXPECT_EQ(artScaleFor(ratio), scale) << "device pixel ratio " << ratio;
}

// The twice-size drawing lays out exactly like the plain one: same size in the
// skin's pixels, twice the device pixels.
TEST(ScaledSkinPictures, EveryWindowPictureHasATwiceSizeDrawingOfTheSameLayoutSize) {
    for (const Named& p : kPictures) {
        if (!hasScaledSet(p)) continue;
        SCOPED_TRACE(p.name);
        const QPixmap fine = picture(QString::fromLatin1(p.name), 2);
        ASSERT_FALSE(fine.isNull());
        EXPECT_EQ(fine.devicePixelRatio(), 2.0);
        EXPECT_EQ(fine.deviceIndependentSize(), QSizeF(p.width, p.height));
        EXPECT_EQ(fine.size(), QSize(2 * p.width, 2 * p.height));
    }
}

// Painted pictures are drawn again at the finer pixel: the same art, averaged
// down, with edges a doubled picture could not have.
TEST(ScaledSkinPictures, PaintedPicturesAreDrawnFinerNotDoubled) {
    for (const char* name : {"kapat", "buton_simge_2", "play", "buton_play_3", "buton_mute_3", "info",
                             "buton_liste_2", "ses_gosterge", "logo", "yapimci"}) {
        SCOPED_TRACE(name);
        const QImage fine = image(name, 2);
        EXPECT_GE(mixedBlocks(fine), 10);
        EXPECT_LT(meanGapToHalf(image(name), fine), 6.0);
    }
}

// Pictures made pixel by pixel have no finer form: each pixel becomes a 2x2 block.
TEST(ScaledSkinPictures, PixelMadePicturesDoubleTheirPixels) {
    for (const char* name : {"art_ust", "art_orta", "art_alt", "alt_bar", "ayrac", "grip"}) {
        SCOPED_TRACE(name);
        const QImage plain = image(name);
        EXPECT_EQ(image(name, 2), plain.scaled(plain.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
}

}  // namespace
