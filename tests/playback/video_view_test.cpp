// Before the engine opens its first stream the video area has no native window
// and no GL: the widget draws the scene itself, black with the message over it
// or the sound picture, as the video window draws it later.
#include <gtest/gtest.h>

#include <QImage>
#include <QWindow>

#include "playback/video_view.h"

namespace lumeq {
namespace {

bool black(QRgb p) { return qRed(p) == 0 && qGreen(p) == 0 && qBlue(p) == 0; }
bool whitish(QRgb p) { return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200; }

struct Drawn {
    int black = 0, white = 0, other = 0, total = 0;
};

Drawn drawnBy(VideoView& view) {
    const QImage image = view.grab().toImage();
    Drawn drawn;
    drawn.total = image.width() * image.height();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            (black(p) ? drawn.black : whitish(p) ? drawn.white : drawn.other)++;
        }
    return drawn;
}

struct ViewCase {
    const char* name;
    VideoScene scene;
    bool text;     // white letters over the backdrop
    bool picture;  // the sound picture's own colours over most of the area
};

class VideoViewBeforeAnyStream : public testing::TestWithParam<ViewCase> {};

TEST_P(VideoViewBeforeAnyStream, DrawsTheSceneItselfWithoutAWindow) {
    VideoView view(nullptr);
    view.resize(320, 240);
    view.setScene({});
    view.setScene(GetParam().scene);
    // With no engine there is nothing to open a window for.
    view.openVideoWindow();
    EXPECT_FALSE(view.hasVideoWindow());
    EXPECT_TRUE(view.findChildren<QWindow*>().isEmpty());

    const Drawn drawn = drawnBy(view);
    EXPECT_EQ(drawn.black > drawn.total / 2, !GetParam().picture) << drawn.black << " black pixels";
    EXPECT_EQ(drawn.white > 0, GetParam().text) << drawn.white << " white pixels";
    EXPECT_EQ(drawn.other > drawn.total / 2, GetParam().picture) << drawn.other << " pixels neither black nor white";
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, VideoViewBeforeAnyStream,
    testing::Values(ViewCase{"Black", {Backdrop::Black, "", ""}, false, false},
                    ViewCase{"Connecting", {Backdrop::Black, "Bağlanıyor...", ""}, true, false},
                    ViewCase{"Failed", {Backdrop::Black, "Yayın açılamadı", ""}, true, false},
                    ViewCase{"Sound", {Backdrop::Sound, "", "Radyo Deneme"}, false, true}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace lumeq
