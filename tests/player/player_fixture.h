#pragma once
// A player window over fakes: the logic alone, as the user's steps drive it.
#include "player/form1.h"
#include "support/fake_list_window.h"
#include "support/fake_media_player.h"
#include "support/fake_process_services.h"
#include "support/fake_window_platform.h"

namespace lumeq::test {

struct PlayerFixture {
    PlayerFixture() { form.setListWindow(&list); }

    // The pointer at a place of the window, in pixels, told to the grip the way
    // the window system tells it: relative to where the grip stands now.
    QPointF onGrip(double windowX, double windowY) const {
        return {(windowX - form.Image2.left()) * 15, (windowY - form.Image2.top()) * 15};
    }
    void image2MouseDown(double x, double y) { auto p = onGrip(x, y); form.image2MouseDown(float(p.x()), float(p.y())); }
    void image2MouseMove(double x, double y) { auto p = onGrip(x, y); form.image2MouseMove(float(p.x()), float(p.y())); }
    void image2MouseUp(double x, double y) { auto p = onGrip(x, y); form.image2MouseUp(float(p.x()), float(p.y())); }

    Module1 m;
    FakeWindowPlatform platform;
    FakeMediaPlayer media;
    FakeProcessServices process;
    SkinPictures pictures = SkinPictures::load();
    FakeListWindow list;
    Form1 form{m, platform, media, process, pictures};
};

}  // namespace lumeq::test
