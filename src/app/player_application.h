#pragma once
// The program assembled: the shared values, the windows on screen, the real
// media engine and the one-copy rule. The web engine starts once the windows have
// painted, the media engine once the list has loaded (see MediaEngineStart).
#include <memory>

#include "app/first_use_list_window.h"
#include "app/local_socket_process_services.h"
#include "app/media_engine_start.h"
#include "channels/form2.h"
#include "channels/web_panes.h"
#include "desktop/qt_window_platform.h"
#include "player/form1.h"
#include "player/form1_view.h"
#include "playback/late_media_player.h"
#include "playback/libmpv_opening.h"
#include "ui/module1.h"
#include "ui/skin_pictures.h"

namespace lumeq {

class AfterWindowsPainted;
class DesktopIntegration;
class MpvMediaPlayer;
class QtListWindow;
class VideoFrame;

class PlayerApplication {
public:
    // The list window's panes come from webPanes once the windows have painted; it
    // shows the service's pages, unless a test serves its own. engineWaits: how
    // long the media engine waits for the list.
    explicit PlayerApplication(WebPanesMaker& webPanes, Form2Pages pages = {},
                               MediaEngineStart::Waits engineWaits = {});
    ~PlayerApplication();

    // Runs the player window's load step and shows it; false when this copy ended.
    bool start();

    Form1& form1() { return *form1_; }
    Form1View& view() { return view_; }
    Module1& shared() { return module1_; }
    // The list window, once start-up has loaded it.
    QtListWindow* listWindow() const { return list_.created(); }
    // The media engine, once start-up has made it; nullptr before, or when libmpv cannot start.
    MpvMediaPlayer* engine() const { return engine_.get(); }

private:
    void bringToFront();
    std::unique_ptr<QtListWindow> makeListWindow();
    void startMediaEngine();
    void makeMediaEngine();

    WebPanesMaker& webPanes_;
    Form2Pages pages_;
    Module1 module1_;
    SkinPictures pictures_;
    Form1View view_;
    QtWindowPlatform platform_;
    VideoFrame* video_;  // the player window's child
    LateMediaPlayer media_;
    std::unique_ptr<LibmpvOpening> libmpvOpening_;
    std::unique_ptr<MpvMediaPlayer> engine_;
    MediaEngineStart engineStart_;
    LocalSocketProcessServices process_;
    std::unique_ptr<Form1> form1_;
    FirstUseListWindow<QtListWindow> list_;
    std::unique_ptr<AfterWindowsPainted> afterPaint_;
    std::unique_ptr<DesktopIntegration> desktop_;  // from a successful start on
};

}  // namespace lumeq
