#include "player/form1.h"

#include "about/addresses.h"
#include "about/open_url.h"
#include "channels/channel_pick.h"
#include "channels/follow_step.h"

namespace lumeq {

namespace {
constexpr float kCreatedWidth = 8070;   // twips
constexpr float kCreatedHeight = 6360;
constexpr float kStartWidth = 4600;     // also the minimum
constexpr float kStartHeight = 4350;
constexpr double kStartVideoHeight = 284;
}  // namespace

const QString Form1::kApplicationTitle = QStringLiteral("Lumeq Live Tv 2.0");
const QString Form1::kCaption = QStringLiteral("Lumeq Live Tv");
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
      m_(m),
      window_(window, kCreatedWidth, kCreatedHeight),
      media_(media),
      process_(process),
      pictures_(p),
      drag_(window) {
    window.setCaption(kCaption);
    window_.onResize = [this] { resizeReaction(); };

    // The design: every control where the window as created puts it.
    const double W = kCreatedWidth / kTwipsPerPixel;
    const double H = kCreatedHeight / kTwipsPerPixel;
    art_orta.setPicture(p.art_orta);
    art_orta.place(-2, 144, 307, 6);
    art_ust.setPicture(p.art_ust);
    art_ust.place(0, 0, W, 257);
    media1.place(3, 35, W - 6, kStartVideoHeight);
    logo.setPicture(p.logo);
    logo.place(8, 8, 91, 21);
    Image1.setPicture(p.alt_bar);
    Image1.place(0, H - 34, W, 34);
    buton_play.place(8, H - 25, 22, 18);
    buton_stop.place(32, H - 25, 22, 18);
    buton_eksi.place(56, H - 25, 22, 18);
    buton_arti.place(80, H - 25, 22, 18);
    ses_gosterge.setPicture(p.ses_gosterge);
    ses_gosterge.place(104, H - 25, 31, 18);
    buton_mute.place(138, H - 25, 22, 18);
    buton_info.place(W - 137, H - 29, 21, 22);
    buton_tamekran.place(W - 85, H - 29, 21, 22);
    buton_top.place(W - 63, H - 29, 21, 22);
    buton_liste.place(W - 41, H - 29, 21, 22);
    buton_yardim.place(W - 115, H - 29, 21, 22);
    Image18.setPicture(p.ayrac);
    Image18.place(W - 91, H - 29, 2, 22);
    Line1.setLine(0, 0, 0, kCreatedHeight);
    Line2.setLine(W - 1, 0, W - 1, kCreatedHeight);
    Image2.setPicture(p.grip);
    Image2.place(W - 20, H - 20, 15, 14);
    buton_kapat.place(W - 25, 8, 22, 17);
    buton_simge.place(W - 50, 8, 22, 17);
    Label1.setText(QStringLiteral("Label1"));
    Label1.place(W / 2 - 45, 12, 137, 17);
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

void Form1::tick() {
    marquee.scroll();
    if (list_) tasi(m_, window_, list_->window());
    marquee.checkName();
}

void Form1::kanal() {
    if (!list_) return;
    if (const auto url = pickChannel(m_, list_->listPaneLocation())) media_.setUrl(*url);
}

bool Form1::load() {
    // 1. Second-copy check.
    if (process_.previousCopyRunning()) {
        const QString runningTitle = process_.applicationTitle();
        process_.setApplicationTitle(kSecondCopyTitle);
        window_.platform().setCaption(kSecondCopyTitle);
        process_.activateApplication(runningTitle);
        process_.endNow();
        return false;
    }
    // 2-3. The edge lines reach from the top to the created height, taken as pixels.
    Line1.setLine(0, 0, 0, window_.height());
    Line2.setLine(306, 0, 306, window_.height());
    // 4. The start size.
    window_.setWidth(kStartWidth);
    window_.setHeight(kStartHeight);
    // 5. The list window: loaded, docked, then shown before the player window.
    if (list_) {
        list_->load();
        list_->setVisible(true);
    }
    // 6-8.
    Label1.setTop(12);
    m_.marquee_text = std::u32string(33, U' ') + Label1.text().toStdU32String();
    m_.volume = 60;
    // 9-10.
    media_.setVolume(static_cast<int>(num(m_.volume)));
    ses_gosterge.setWidth(31 * num(m_.volume) / 100);
    // 11. The list is on.
    buton_liste.setPicture(pictures_.buton_liste_2);
    // 12-13. The media engine.
    media_.setUiMode("mini");
    media_.setEnableContextMenu(false);
    media_.setStretchToFit(true);
    media1.setLeft(3);
    media1.setTop(35);
    media1.setWidth(300);
    m_.video_height = kStartVideoHeight;
    media1.setHeight(num(m_.video_height));
    // 14.
    for (Control* c : std::initializer_list<Control*>{&buton_play, &buton_stop,
                       &buton_mute, &buton_arti,
                       &buton_eksi})
        c->setTop(265);
    for (Control* c : std::initializer_list<Control*>{&buton_info, &buton_yardim,
                       &buton_tamekran, &buton_top,
                       &buton_liste, &Image18})
        c->setTop(261);
    ses_gosterge.setTop(265);
    // 15.
    m_.last_left = window_.left();
    m_.last_top = window_.top();
    // 16.
    boyutt({}, {});
    return true;
}

void Form1::boyutt(Maybe<float> x, Maybe<float> y) {
    // 1. Width rule.
    const float s = window_.width() + static_cast<float>(num(x) - num(m_.grip_x));
    window_.setWidth(s >= kStartWidth ? s : kStartWidth);
    // 2. Height rule.
    const float dy = static_cast<float>(num(y) - num(m_.grip_y));
    const float t = window_.height() + dy;
    if (t >= kStartHeight) {
        window_.setHeight(t);
        m_.video_height = num(m_.video_height) + dy / kTwipsPerPixel;
    } else {
        window_.setHeight(kStartHeight);
        m_.video_height = kStartVideoHeight;
    }
    // 3.
    media1.setHeight(num(m_.video_height));
    // 4.
    placeForSize();
}

void Form1::placeForSize() {
    const double W = window_.width() / kTwipsPerPixel;
    const double H = window_.height() / kTwipsPerPixel;
    Image2.setLeft(W - 20);
    Image2.setTop(H - 20);
    media1.setWidth(W - 6);
    Image1.setWidth(W);
    Image1.setTop(H - 34);
    buton_kapat.setLeft(W - 25);
    buton_simge.setLeft(W - 50);
    Line2.setX(W - 1);
    Label1.setLeft(window_.width() / 30 - 45);
    const std::pair<Control*, double> rightGroup[] = {
        {&buton_liste, 41}, {&buton_top, 63}, {&buton_tamekran, 85},
        {&Image18, 91},     {&buton_yardim, 115}, {&buton_info, 137}};
    for (auto [control, fromRight] : rightGroup) {
        control->setLeft(W - fromRight);
        control->setTop(H - 29);
    }
    for (Control* c : std::initializer_list<Control*>{&buton_play, &buton_stop,
                       &buton_arti, &buton_eksi,
                       &buton_mute, &ses_gosterge})
        c->setTop(H - 25);
    art_ust.setWidth(W);
}

void Form1::gripDown(float x, float y) {
    m_.grip_x = x;
    m_.grip_y = y;
    m_.grip_held = 1;
}

void Form1::gripMove(float x, float y) {
    if (num(m_.grip_held) == 1) boyutt(x, y);
}

void Form1::gripUp(float x, float y) {
    if (num(m_.grip_held) != 1) return;
    m_.grip_held = 0;
    m_.grip_x = x;
    m_.grip_y = y;
}

void Form1::artUstDoubleClick() {
    window_.setWidth(kStartWidth);
    window_.setHeight(kStartHeight);
    boyutt({}, {});
    if (list_) list_->koordinat();
}

void Form1::resizeReaction() {
    if (!list_) return;
    const WindowState state = window_.platform().state();
    if (state == WindowState::Minimised) list_->setVisible(false);
    if (buton_liste.shows(pictures_.buton_liste_2) && state == WindowState::Normal)
        list_->setVisible(true);
}

}  // namespace lumeq
