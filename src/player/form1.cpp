#include "player/form1.h"

#include <cmath>
#include <optional>

#include "about/open_url.h"
#include "channels/channel_pick.h"
#include "channels/follow_step.h"
#include "ui/addresses.h"
#include "ui/product.h"

namespace lumeq {

namespace {
constexpr float kCreatedWidth = 8070;   // twips
constexpr float kCreatedHeight = 6360;
constexpr float kStartWidth = 4600;     // also the minimum
constexpr float kStartHeight = 4350;
constexpr double kStartVideoHeight = 284;

// A place along one side of the window: pixels from its left or top edge plus a share of its
// width or height, so 1 counts from the right or bottom edge and 0.5 from the middle.
struct Along {
    double share;
    double pixels;
    double at(double extent) const { return share * extent + pixels; }
};
constexpr Along at(double pixels) { return {0, pixels}; }
constexpr Along fromEnd(double pixels) { return {1, -pixels}; }

// Where a control goes for a window of W x H pixels. A size left out is not the layout's:
// the video's height follows the play state and the gauge's width the volume.
struct Placement {
    Control& control;
    Along left, top;
    std::optional<Along> width, height;
};
}  // namespace

const QString Form1::kSecondCopyTitle = QStringLiteral(" ... İkinci Kopya.");

Form1::Form1(Module1& m, WindowPlatform& window, MediaPlayer& media, ProcessServices& process,
             const SkinPictures& p)
    : buton_play(p.buton_play_2, p.play, QStringLiteral("Play")),
      buton_stop(p.buton_stop_2, p.stop1, QStringLiteral("Stop")),
      buton_eksi(p.buton_eksi_2, p.volek, QStringLiteral("Ses -")),
      buton_arti(p.buton_arti_2, p.volar, QStringLiteral("Ses +")),
      buton_mute(p.buton_mute_2, p.mute, QStringLiteral("Sessiz")),
      buton_info(p.buton_info_2, p.info, QStringLiteral("Bilgi")),
      buton_tamekran(p.buton_tamekran_2, p.tamekran, QStringLiteral("Tam Ekran")),
      buton_top(p.buton_top_2, p.top1, QStringLiteral("Herzaman Üstte")),
      buton_liste(p.buton_liste_2, p.liste, QStringLiteral("Liste")),
      buton_yardim(p.buton_yardim_2, p.yardim, QStringLiteral("Yardım")),
      buton_kapat(p.buton_kapat_2, p.kapat),
      buton_simge(p.buton_simge_2, p.simge),
      transport(m, media, {buton_play, buton_mute, ses_gosterge, media1}, p),
      marquee(m, Label1, media),
      keys(*this),
      m_(m),
      window_(window, kCreatedWidth, kCreatedHeight),
      media_(media),
      process_(process),
      pictures_(p),
      drag_(window) {
    window.setCaption(product::caption());
    window_.onResize = [this] { formResize(); };

    // The design: every control with its picture, placed for the window as created.
    art_orta.setPicture(p.art_orta);
    art_ust.setPicture(p.art_ust);
    media1.setHeight(kStartVideoHeight);
    logo.setPicture(p.logo);
    Image1.setPicture(p.alt_bar);
    ses_gosterge.setPicture(p.ses_gosterge);
    ses_gosterge.setWidth(31);
    Image18.setPicture(p.ayrac);
    Image2.setPicture(p.grip);
    Label1.setText(QStringLiteral("Label1"));
    placeForSize();
    wireButtons();
    QObject::connect(&media, &MediaPlayer::playStateChange, [this](int) { transport.playStateReaction(); });
}

void Form1::wireButtons() {
    buton_kapat.onPress = [this] { media_.stop(); };
    buton_kapat.onRelease = [this] { process_.endNow(); };
    buton_simge.onRelease = [this] { window_.platform().minimise(); };
    buton_play.onRelease = [this] { transport.playOrPause(); };
    buton_stop.onRelease = [this] { transport.stop(); };
    buton_eksi.onPress = [this] { transport.volumeDown(); };
    buton_arti.onRelease = [this] { transport.volumeUp(); };
    buton_mute.onRelease = [this] { transport.muteToggle(); };
    buton_tamekran.onRelease = [this] { transport.fullScreen(); };
    buton_info.onRelease = [this] {
        if (showAboutWindow) showAboutWindow();
    };
    buton_yardim.onRelease = [] { OpenUrl(helpPage()); };
    buton_top.onRelease = [this] {
        if (num(m_.on_top) != 1) {
            m_.on_top = 1;
            ustte();
            buton_top.setPicture(pictures_.buton_top_2);
        } else {
            m_.on_top = 0;
            altta();
            buton_top.setPicture(pictures_.top1);
        }
    };
    buton_liste.onRelease = [this] {
        if (!list_) return;
        if (list_->visible()) {
            list_->setVisible(false);
            buton_liste.setPicture(pictures_.liste);
        } else {
            list_->setVisible(true);
            buton_liste.setPicture(pictures_.buton_liste_2);
        }
    };
}

void Form1::ustte() { window_.platform().setStaysOnTop(true); }
void Form1::altta() { window_.platform().setStaysOnTop(false); }

void Form1::logoClick() { OpenUrl(homePage()); }

void Form1::closeRequest() {
    buton_kapat.onPress();
    buton_kapat.onRelease();
}

void Form1::timer1Timer() {
    marquee.scroll();
    if (list_) tasi(m_, window_, list_->window());
    marquee.checkName();
}

void Form1::kanal() {
    if (!list_) return;
    if (const auto url = pickChannel(m_, list_->listPaneLocation())) media_.setUrl(*url);
}

bool Form1::load() {
    // A copy runs already: bring it forward and end this one.
    if (process_.previousCopyRunning()) {
        const QString runningTitle = process_.applicationTitle();
        process_.setApplicationTitle(kSecondCopyTitle);
        window_.platform().setCaption(kSecondCopyTitle);
        process_.activateApplication(runningTitle);
        process_.endNow();
        return false;
    }
    // The edge lines reach from the top to the created height, taken as pixels.
    Line1.setLine(0, 0, 0, window_.height());
    Line2.setLine(306, 0, 306, window_.height());
    // The start size.
    window_.setWidth(kStartWidth);
    window_.setHeight(kStartHeight);
    // The list window: loaded, docked, then shown before the player window.
    if (list_) {
        list_->load();
        list_->setVisible(true);
    }
    // The title line and what it scrolls; the volume.
    Label1.setTop(12);
    m_.marquee_text = std::u32string(33, U' ') + Label1.text().toStdU32String();
    m_.volume = 60;
    // The engine and the gauge take the volume.
    media_.setVolume(static_cast<int>(num(m_.volume)));
    ses_gosterge.setWidth(31 * num(m_.volume) / 100);
    // The list is on.
    buton_liste.setPicture(pictures_.buton_liste_2);
    // The media engine, and the video area at its start place and height.
    media_.setUiMode("mini");
    media_.setEnableContextMenu(false);
    media_.setStretchToFit(true);
    media1.setLeft(3);
    media1.setTop(35);
    media1.setWidth(300);
    m_.video_height = kStartVideoHeight;
    media1.setHeight(num(m_.video_height));
    // The two button rows at their start heights.
    for (Control* c : std::initializer_list<Control*>{&buton_play, &buton_stop,
                       &buton_mute, &buton_arti,
                       &buton_eksi})
        c->setTop(265);
    for (Control* c : std::initializer_list<Control*>{&buton_info, &buton_yardim,
                       &buton_tamekran, &buton_top,
                       &buton_liste, &Image18})
        c->setTop(261);
    ses_gosterge.setTop(265);
    // Where the follow step starts from.
    m_.last_left = window_.left();
    m_.last_top = window_.top();
    // The first layout.
    boyutt({}, {});
    return true;
}

void Form1::boyutt(Maybe<float> x, Maybe<float> y) {
    // The width follows the pointer, down to the minimum.
    const float s = window_.width() + static_cast<float>(num(x) - num(m_.grip_x));
    window_.setWidth(s >= kStartWidth ? s : kStartWidth);
    // The height follows it too, and the video area grows and shrinks with it; at the
    // minimum both go back to their start values.
    const float dy = static_cast<float>(num(y) - num(m_.grip_y));
    const float t = window_.height() + dy;
    if (t >= kStartHeight) {
        window_.setHeight(t);
        m_.video_height = num(m_.video_height) + dy / kTwipsPerPixel;
    } else {
        window_.setHeight(kStartHeight);
        m_.video_height = kStartVideoHeight;
    }
    // The video area takes its height, then everything its place.
    media1.setHeight(num(m_.video_height));
    placeForSize();
}

void Form1::placeForSize() {
    static constexpr double kLineLength = kCreatedHeight;  // the created height, taken as pixels
    const Placement layout[] = {
        {art_orta, at(-2), at(144), at(307), at(6)},
        {art_ust, at(0), at(0), fromEnd(0), at(257)},
        {media1, at(3), at(35), fromEnd(6), {}},
        {logo, at(8), at(8), at(91), at(21)},
        {Image1, at(0), fromEnd(34), fromEnd(0), at(34)},
        {buton_play, at(8), fromEnd(25), at(22), at(18)},
        {buton_stop, at(32), fromEnd(25), at(22), at(18)},
        {buton_eksi, at(56), fromEnd(25), at(22), at(18)},
        {buton_arti, at(80), fromEnd(25), at(22), at(18)},
        {ses_gosterge, at(104), fromEnd(25), {}, at(18)},
        {buton_mute, at(138), fromEnd(25), at(22), at(18)},
        {buton_info, fromEnd(137), fromEnd(29), at(21), at(22)},
        {buton_yardim, fromEnd(115), fromEnd(29), at(21), at(22)},
        {Image18, fromEnd(91), fromEnd(29), at(2), at(22)},
        {buton_tamekran, fromEnd(85), fromEnd(29), at(21), at(22)},
        {buton_top, fromEnd(63), fromEnd(29), at(21), at(22)},
        {buton_liste, fromEnd(41), fromEnd(29), at(21), at(22)},
        {Line1, at(0), at(0), at(1), at(kLineLength)},
        {Line2, fromEnd(1), at(0), at(1), at(kLineLength)},
        {Image2, fromEnd(20), fromEnd(20), at(15), at(14)},
        {buton_kapat, fromEnd(25), at(8), at(22), at(17)},
        {buton_simge, fromEnd(50), at(8), at(22), at(17)},
        {Label1, {0.5, -45}, at(12), at(137), at(17)},
    };
    const double W = window_.width() / kTwipsPerPixel;
    const double H = window_.height() / kTwipsPerPixel;
    for (const Placement& row : layout) {
        Control& c = row.control;
        c.place(row.left.at(W), row.top.at(H), row.width ? row.width->at(W) : c.width(),
                row.height ? row.height->at(H) : c.height());
    }
    // The bottom bar covers the lower part of the video area, where the engine's
    // own row of controls would be: the picture goes above it.
    media_.setSkinCoversFrom(static_cast<int>(std::lround(Image1.top())));
}

void Form1::image2MouseDown(float x, float y) {
    m_.grip_x = x;
    m_.grip_y = y;
    m_.grip_held = 1;
}

void Form1::image2MouseMove(float x, float y) {
    if (num(m_.grip_held) == 1) boyutt(x, y);
}

void Form1::image2MouseUp(float x, float y) {
    if (num(m_.grip_held) != 1) return;
    m_.grip_held = 0;
    m_.grip_x = x;
    m_.grip_y = y;
}

void Form1::artUstDblClick() {
    window_.setWidth(kStartWidth);
    window_.setHeight(kStartHeight);
    boyutt({}, {});
    if (list_) list_->koordinat();
}

void Form1::windowSystemResized() {
    if (num(m_.grip_held) == 1 || window_.platform().state() != WindowState::Normal) return;
    // On a scaled screen the window's whole pixels are up to one of ours off the
    // layout's size: that is no resize.
    const QSizeF now = window_.platform().size();
    const float dx = static_cast<float>(now.width()) * kTwipsPerPixel - window_.width();
    const float dy = static_cast<float>(now.height()) * kTwipsPerPixel - window_.height();
    if (std::abs(dx) < kTwipsPerPixel && std::abs(dy) < kTwipsPerPixel) return;
    // As if the grip had been pulled by the difference; below the minimum the
    // window goes back to it.
    boyutt(static_cast<float>(num(m_.grip_x)) + dx, static_cast<float>(num(m_.grip_y)) + dy);
}

void Form1::formResize() {
    if (!list_) return;
    const WindowState state = window_.platform().state();
    if (state == WindowState::Minimised) list_->setVisible(false);
    if (buton_liste.shows(pictures_.buton_liste_2) && state == WindowState::Normal)
        list_->setVisible(true);
}

}  // namespace lumeq
