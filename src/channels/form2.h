#pragma once
// The list window: the channel list page over the advertisement strip, docked at
// the player window's right edge. This is its logic; Form2View puts it on screen.
#include <QPoint>
#include <QString>
#include <QTimer>
#include <functional>

#include "channels/list_window.h"
#include "channels/web_pane.h"
#include "ui/addresses.h"
#include "ui/control.h"
#include "ui/skin_pictures.h"
#include "ui/title_drag.h"
#include "ui/twips_window.h"

namespace lumeq {

// Where the list window's pages are: the service's own, unless a test serves
// its own.
struct Form2Pages {
    QString list = listPage();
    QString advert = advertPage();
    QString help = helpPage();
};

class Form2 : public ListWindow {
public:
    // What the list window uses of the player window.
    struct PlayerSide {
        TwipsWindow& window;                             // docking reads its Left, Top and Width
        const SkinPictures& pictures;                    // art and close picture, shared
        std::function<void(const QString&)> openUrl;     // the player window's OpenUrl
        std::function<void()> showListButtonRest;        // `buton_liste` takes the picture of `liste`
        std::function<void()> kanal;                     // the channel pick
        std::function<bool(const QKeyEvent&)> keyPress;  // the player's keys; true when taken
    };
    using Pages = Form2Pages;

    // The window as created: 4600 x 9270 twips, every control at its design place,
    // nothing loaded yet. webBrowser1 is the list pane, webBrowser2 the strip.
    Form2(PlayerSide player, WindowPlatform& platform, WebPane& webBrowser1, WebPane& webBrowser2,
          Pages pages = {});

    // ListWindow
    void load() override;
    bool visible() const override { return window_.platform().isVisible(); }
    void setVisible(bool visible) override { window_.platform().setVisible(visible); }
    void koordinat() override;
    TwipsWindow& window() override { return window_; }
    std::optional<std::string> listPaneLocation() const override { return webBrowser1_.locationUrl(); }
    void moveChannel(const ChannelMove& move, std::function<void(const ChannelOnList&)> moved) override;
    int channelCount() const override { return channelCount_; }

    // A key pressed in the window, outside the list pane (whose keys the pane itself asks
    // about): the player's keys work here as in the player window. True when taken.
    bool keyPress(const QKeyEvent& key) { return player_.keyPress && player_.keyPress(key); }

    // Events. Positions are relative to the window, in pixels.
    void artUstDblClick() { koordinat(); }
    void butonKapatClick();
    void command1Click();
    void timer1Timer();
    // The list pane's load ended: the poll's check runs as soon as the pane's
    // notices are told rather than at its next tick, so the panes show up to a
    // tick sooner.
    void webBrowser1LoadEnd();
    void webBrowser1NavigateError();
    void webBrowser1StatusTextChange();

    // Runs once, when the list pane's first load has ended: the panes show, or the
    // failure layout.
    std::function<void()> onFirstLoadEnded;

    // Whether the busy poll runs: from load until the failure layout stops it.
    bool timer1Enabled() const { return polling_; }
    // Whether its timer wakes the program.
    bool timer1Ticking() const { return timer1_.isActive(); }

    // Moves the window by its title art.
    TitleDrag& titleDrag() { return drag_; }

    // Controls, front to back.
    LabelControl Command1;  // push button; the text is its caption
    Control Picture2;       // frame of the advertisement strip
    Control Picture1;       // frame of the list pane
    LabelControl Label3;    // "Bağlantı Kurulamadı"
    LabelControl Label2;    // "Bağlanıyor..."
    LabelControl Label1;    // title
    LineControl Line2;
    LineControl Line1;
    ImageControl art_orta;
    ImageControl buton_kapat;
    ImageControl art_ust;
    ImageControl art_alt;

private:
    void firstLoadEnded();
    // The list page is shown, and no failure has brought the failure layout.
    bool listPageShown() const { return shown_ && !failed_; }
    void askChannelCount();

    PlayerSide player_;
    Pages pages_;
    TwipsWindow window_;
    WebPane& webBrowser1_;
    WebPane& webBrowser2_;
    bool polling_ = false;
    bool shown_ = false;   // the panes were shown once the list's first load ended
    bool failed_ = false;  // the failure layout is shown
    // Ticks only while a tick can still change something: once both panes are
    // shown, none can (the poll never hides them), so it rests for the rest of
    // the run and the idle program wakes up ten times a second less.
    QTimer timer1_;
    // The page tells nobody when its list changes (it reads it again by itself): while it is
    // shown, it is asked now and then how many channels it has, for the desktop's media keys.
    QTimer countPoll_;
    int channelCount_ = 0;
    TitleDrag drag_;
};

}  // namespace lumeq
