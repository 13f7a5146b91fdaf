#include "channels/form2.h"

#include <QLoggingCategory>
#include <utility>

#include "skin/skin.h"
#include "ui/product.h"

namespace lumeq {

namespace {
// Off unless asked for (QT_LOGGING_RULES="lumeq.startup.debug=true"): tells a
// start-up measurement when the list page shows.
Q_LOGGING_CATEGORY(lcStartup, "lumeq.startup", QtWarningMsg)

constexpr float kCreatedWidth = 4600;
constexpr float kCreatedHeight = 9270;
constexpr float kLoadedWidth = 4600;
constexpr float kLoadedHeight = 4350;
// How often the shown page is asked how many channels it has: often while it has none (its
// list may still be on its way), seldom once it has some. The list changes rarely (the page
// reads it again every minute), and each question wakes the web engine's processes: asked
// every 2 s, that was a third of the idle program's CPU time.
constexpr int kCountPollEmptyMs = 2000;
constexpr int kCountPollMs = 10000;
}  // namespace

Form2::Form2(PlayerSide player, WindowPlatform& platform, WebPane& webBrowser1, WebPane& webBrowser2,
             Pages pages)
    : player_(std::move(player)),
      pages_(std::move(pages)),
      window_(platform, kCreatedWidth, kCreatedHeight),
      webBrowser1_(webBrowser1),
      webBrowser2_(webBrowser2),
      drag_(platform) {
    platform.setCaption(product::caption());

    Command1.place(112, 424, 81, 25);
    Command1.setText(QStringLiteral("Yardım"));
    Picture2.place(2, 225, 303, 62);
    Picture1.place(2, 24, 303, 262);
    Label3.place(64, 400, 185, 25);
    Label3.setText(QStringLiteral("Bağlantı Kurulamadı"));
    Label2.place(88, 136, 145, 25);
    Label2.setText(QStringLiteral("Bağlanıyor..."));
    Label1.place(104, 8, 105, 17);
    Label1.setText(product::titleWithVersion());
    Line2.setX(306);
    Line1.setX(0);
    art_orta.place(0, 144, 307, 6);
    art_orta.setPicture(player_.pictures.art_orta);
    buton_kapat.place(282, 0, 22, 17);  // the load step brings it down to 5
    buton_kapat.setPicture(player_.pictures.kapat);
    art_ust.place(0, 0, 307, 145);
    art_ust.setPicture(player_.pictures.art_ust);
    art_alt.place(0, 144, 307, 146);
    art_alt.setPicture(skin::picture(QStringLiteral("art_alt")));

    timer1_.setInterval(100);
    QObject::connect(&timer1_, &QTimer::timeout, &timer1_, [this] { timer1Timer(); });
    webBrowser1_.onNavigateError = [this] { webBrowser1NavigateError(); };
    webBrowser1_.onStatusTextChange = [this](const QString&) { webBrowser1StatusTextChange(); };
    webBrowser1_.onLoadEnd = [this] { webBrowser1LoadEnd(); };
    webBrowser1_.onKeyPress = [this](const QKeyEvent& key) { return keyPress(key); };
    countPoll_.setInterval(kCountPollEmptyMs);
    QObject::connect(&countPoll_, &QTimer::timeout, &countPoll_, [this] { askChannelCount(); });
    // The strip's failures are not the list window's concern.
}

void Form2::load() {
    // The edge lines reach past the bottom at any height: down to the created
    // height in twips, taken as pixels.
    Line1.setLine(0, 0, 0, window_.height());
    Line2.setLine(306, 0, 306, window_.height());
    Picture1.setVisible(false);
    Picture2.setVisible(false);
    buton_kapat.setTop(5);
    window_.setWidth(kLoadedWidth);
    window_.setHeight(kLoadedHeight);
    koordinat();
    Picture1.place(2, 24, 303, 262);
    Picture2.place(2, 225, 303, 62);
    // The web engine has no menu bar to hide.
    webBrowser1_.navigate(pages_.list);
    webBrowser2_.navigate(pages_.advert);
    polling_ = true;
    timer1_.start();
}

void Form2::koordinat() {
    // Against the right edge the player window really has, to the screen's pixel.
    window_.setLeft(player_.window.right());
    window_.setTop(player_.window.top());
}

void Form2::butonKapatClick() {
    setVisible(false);
    player_.showListButtonRest();
}

void Form2::command1Click() { player_.openUrl(pages_.help); }

void Form2::timer1Timer() {
    if (webBrowser1_.busy()) return;
    if (!Picture1.visible()) qCDebug(lcStartup, "list panes shown");
    Picture1.setVisible(true);
    Picture2.setVisible(true);
    shown_ = true;
    timer1_.stop();
    askChannelCount();
    countPoll_.start();
    firstLoadEnded();
}

void Form2::webBrowser1LoadEnd() {
    // Once the pane's notices of this load are all told: a failed load ends and then
    // tells its error, which must stop the poll first. Only while the poll waits.
    QTimer::singleShot(0, &timer1_, [this] {
        if (timer1_.isActive()) timer1Timer();
    });
}

void Form2::webBrowser1NavigateError() {
    Label2.setTop(500);
    Label3.setTop(130);
    Command1.setTop(160);
    polling_ = false;
    failed_ = true;
    timer1_.stop();
    countPoll_.stop();
    channelCount_ = 0;
    firstLoadEnded();
}

void Form2::firstLoadEnded() {
    if (auto ended = std::exchange(onFirstLoadEnded, nullptr)) ended();
}

void Form2::webBrowser1StatusTextChange() { player_.kanal(); }

void Form2::moveChannel(const ChannelMove& move, std::function<void(const ChannelOnList&)> moved) {
    if (!listPageShown()) return;
    webBrowser1_.runScript(channelMoveScript(move), [this, moved = std::move(moved)](const QVariant& value) {
        if (const auto channel = channelOnList(value)) moved(*channel);
        askChannelCount();
    });
}

void Form2::askChannelCount() {
    webBrowser1_.runScript(channelCountScript(), [this](const QVariant& value) {
        channelCount_ = listPageShown() ? value.toInt() : 0;
        countPoll_.setInterval(channelCount_ > 0 ? kCountPollMs : kCountPollEmptyMs);
    });
}

}  // namespace lumeq
