/*
 * Produces the program icon in three ways. tvIcon renders the SVG resource anti-aliased at any
 * square size. The two fixed-size variants paint from character grids, one letter per pixel.
 * tvIconSixteenPixels maps the letters to colours and shades the cabinet and screen by row.
 * tvIconSixteenColours builds an indexed image whose colour table is the sixteen-entry palette
 * plus one transparent entry.
 */
#include "skin/art/tv_icon.h"

#include "skin/art/canvas.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace lumeq::skin::art {

namespace {

// The small sizes are drawn pixel by pixel after the source art: the same set with
// antennas, screen on the left, two knobs and a grille on the right, two feet.

// o outline, c cabinet, s screen, k knob; cabinet and screen shade downwards.
const char* const kSixteenPixels[16] = {
    "..o..........o..",
    "...o........o...",
    "....o......o....",
    ".....o....o.....",
    "......oooo......",
    ".oooooooooooooo.",
    "occcccccccccccco",
    "ocooooooooccccco",
    "ocossssssockkcco",
    "ocossssssoccccco",
    "ocossssssockkcco",
    "ocossssssoccccco",
    "ocoooooooocoocco",
    "occcccccccccccco",
    ".oooooooooooooo.",
    "..oo........oo..",
};

// The classic sixteen-colour palette, and the letters the 32-pixel drawing uses
// for the entries it needs.
const QRgb kSixteen[] = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};
// Each pair maps a grid letter to an index into kSixteen; any letter not listed, such as '.',
// keeps the transparent index.
const std::pair<char, int> kEntries[] = {
    {'o', 0}, {'n', 4}, {'l', 7}, {'g', 8}, {'b', 12}, {'c', 14}, {'w', 15},
};

// o black, w white, l silver, g grey, b blue, n navy, c cyan.
const char* const kThirtyTwoPixels[32] = {
    "................................",
    ".......oo..............oo.......",
    ".......oo..............oo.......",
    ".........o............o.........",
    "..........o..........o..........",
    "...........o........o...........",
    "............o......o............",
    ".............o....o.............",
    "..............oooo..............",
    "............ogllllgo............",
    "...oooooooooooooooooooooooooo...",
    "..owwwwwwwwwwwwwwwwwwwwwwwwwwo..",
    ".ollllllllllllllllllllllllllllo.",
    ".ollloooooooooooooooolllllllllo.",
    ".ollobbbbbbbbbbbbbbbbollloolllo.",
    ".ollobcccbbbbbbbbbbbbollowgollo.",
    ".ollobcbbbbbbbbbbbbbbolloggollo.",
    ".ollobcbbbbbbbbbbbbbbollloolllo.",
    ".ollobbbbbbbbbbbbbbbbollllllllo.",
    ".ollonnnnnnnnnnnnnnnnollloolllo.",
    ".ollonnnnnnnnnnnnnnnnollowgollo.",
    ".ollonnnnnnnnnnnnnnnnolloggollo.",
    ".ollonnnnnnnnnnnnnnnnollloolllo.",
    ".ollonnnnnnnnnnnnnnnnollllllllo.",
    ".ollonnnnnnnnnnnnnnnnolloooollo.",
    ".ogggoooooooooooooooogggggggggo.",
    ".oggggggggggggggggggggggooooggo.",
    "..oggggggggggggggggggggggggggo..",
    "...oooooooooooooooooooooooooo...",
    "......oooo............oooo......",
    "......oooo............oooo......",
    "................................",
};

}  // namespace

QImage tvIcon(int side) {
    QFile file(QStringLiteral(":/source/icon.svg"));
    file.open(QIODevice::ReadOnly);
    QSvgRenderer source(file.readAll());
    QImage icon = canvas(side, side);
    QPainter p;
    beginSmooth(p, icon);
    // The SVG is scaled to fill the whole side x side canvas, whatever its own size.
    source.render(&p, QRectF(0, 0, side, side));
    return icon;
}

QImage tvIconSixteenPixels() {
    const QColor outline(0x2c, 0x32, 0x3c), knob(0x6b, 0x73, 0x80);
    const QColor cabinetTop(0xf6, 0xf6, 0xf6), cabinetBottom(0xa4, 0xa4, 0xa4);
    const QColor screenTop(0x8e, 0xc6, 0xfc), screenBottom(0x1a, 0x4e, 0xa6);
    QImage icon = canvas(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // A letter without a case, such as '.', leaves the canvas pixel untouched.
            switch (kSixteenPixels[y][x]) {
            case 'o': icon.setPixelColor(x, y, outline); break;
            case 'k': icon.setPixelColor(x, y, knob); break;
            // Rows 6 and 13 are the first and last that hold 'c', so the cabinet shade runs over
            // exactly its rows; rows 8 to 11 play the same part for 's'.
            case 'c': icon.setPixelColor(x, y, blend(cabinetTop, cabinetBottom, y, 6, 13)); break;
            case 's': icon.setPixelColor(x, y, blend(screenTop, screenBottom, y, 8, 11)); break;
            default: break;
            }
        }
    return icon;
}

QImage tvIconSixteenColours() {
    // An indexed image holds one byte per pixel that picks a colour from its table, so every pixel
    // is exactly one palette colour or fully transparent.
    QImage icon(32, 32, QImage::Format_Indexed8);
    QList<QRgb> table(std::begin(kSixteen), std::end(kSixteen));
    // The transparent entry goes after the sixteen palette colours, at index 16, so the indices in
    // kEntries keep pointing at the same colours.
    const int transparent = int(table.size());
    table.append(qRgba(0, 0, 0, 0));
    icon.setColorTable(table);
    // Filling with that index first makes every pixel transparent until the grid names a colour
    // for it.
    icon.fill(transparent);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            for (const auto& [letter, entry] : kEntries)
                if (kThirtyTwoPixels[y][x] == letter)
                    icon.setPixel(x, y, entry);
    return icon;
}

}  // namespace lumeq::skin::art
