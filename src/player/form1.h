#pragma once
// The player window: its start-up, skin layout and resize grip, its buttons and
// window commands, and its 125 ms tick.
#include <QString>
#include <functional>

#include "channels/list_window.h"
#include "playback/marquee.h"
#include "playback/media_player.h"
#include "playback/transport.h"
#include "player/player_keys.h"
#include "player/process_services.h"
#include "ui/control.h"
#include "ui/module1.h"
#include "ui/skin_button.h"
#include "ui/skin_pictures.h"
#include "ui/title_drag.h"
#include "ui/twips_window.h"

namespace lumeq {

class Form1 {
public:
    // The window as created: 8070 x 6360 twips, every control at its design place.
    Form1(Module1& m, WindowPlatform& window, MediaPlayer& media, ProcessServices& process,
          const SkinPictures& pictures);

    // The list window, loaded and shown during start-up.
    void setListWindow(ListWindow* list) { list_ = list; }
    ListWindow* listWindow() const { return list_; }

    // The load step. Returns false when this copy has ended (a copy was running).
    bool load();

    // Resize step and full placement; x and y are the pointer within the grip in
    // twips, empty counting as 0.
    void boyutt(Maybe<float> x, Maybe<float> y);

    // Events. The resize grip's (Image2's) positions are relative to the grip, in twips.
    void image2MouseDown(float x, float y);
    void image2MouseMove(float x, float y);
    void image2MouseUp(float x, float y);
    void artUstDblClick();
    void logoClick();
    // A close request of the window system ends the program as the close button does.
    void closeRequest();
    // One tick of Timer1: the marquee moves, the list window follows, the name is checked.
    void timer1Timer();
    // Runs on every size change of the window and on minimise and restore.
    void formResize();
    // The window system has changed the window's size after all (a desktop that
    // ignores the fixed size, a tiling layout): the skin follows through the
    // grip's own step, so it is never shown laid out for another size. Called once
    // the window system has settled; what it did is read from the window.
    void windowSystemResized();

    // The channel pick, on every status-text change of the list pane.
    void kanal();

    // Moves the window by its title art.
    TitleDrag& titleDrag() { return drag_; }

    TwipsWindow& window() { return window_; }
    const TwipsWindow& window() const { return window_; }
    MediaPlayer& media() { return media_; }

    // Shows the about window (one at a time).
    std::function<void()> showAboutWindow;

    static const QString kSecondCopyTitle;

    // Controls, back to front.
    ImageControl art_orta;
    ImageControl art_ust;
    Control media1;
    ImageControl logo;
    ImageControl Image1;
    SkinButton buton_play, buton_stop, buton_eksi, buton_arti;
    ImageControl ses_gosterge;
    SkinButton buton_mute, buton_info, buton_tamekran, buton_top, buton_liste, buton_yardim;
    ImageControl Image18;
    LineControl Line1, Line2;
    ImageControl Image2;
    SkinButton buton_kapat, buton_simge;
    LabelControl Label1;

    Transport transport;
    Marquee marquee;
    PlayerKeys keys;

private:
    void wireButtons();
    // Every control at its place for the window's size; the grip's resize step ends here.
    void placeForSize();
    void ustte();
    void altta();

    Module1& m_;
    TwipsWindow window_;
    MediaPlayer& media_;
    ProcessServices& process_;
    const SkinPictures& pictures_;
    ListWindow* list_ = nullptr;
    TitleDrag drag_;
};

}  // namespace lumeq
