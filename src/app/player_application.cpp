#include "app/player_application.h"

#include <QGuiApplication>
#include <QScreen>
#include <exception>

#include "about/form3.h"
#include "about/open_url.h"
#include "app/after_windows_painted.h"
#include "app/desktop_integration.h"
#include "channels/qt_list_window.h"
#include "playback/mpv_media_player.h"
#include "playback/video_frame.h"
#include "playback/video_scene.h"
#include "playback/video_view.h"
#include "ui/product.h"

namespace lumeq {

namespace {
// The player and the list window start side by side, centred as a pair.
QPoint startPosition() {
    constexpr int pairWidth = 2 * 307;
    constexpr int height = 290;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    return {screen.x() + (screen.width() - pairWidth) / 2, screen.y() + (screen.height() - height) / 2};
}
}  // namespace

PlayerApplication::PlayerApplication(WebPanesMaker& webPanes, Form2Pages pages,
                                     MediaEngineStart::Waits engineWaits)
    : webPanes_(webPanes),
      pages_(std::move(pages)),
      pictures_(SkinPictures::load()),
      platform_(view_),
      video_(new VideoFrame(&view_)),
      media_(video_),
      engineStart_(media_, [this] { startMediaEngine(); }, engineWaits),
      process_(product::titleWithVersion()),
      list_([this] { return makeListWindow(); }, [](QtListWindow& w) -> ListWindow& { return w.form2(); }) {
    view_.move(startPosition());
    form1_ = std::make_unique<Form1>(module1_, platform_, media_, process_, pictures_);
    form1_->setListWindow(&list_);
    form1_->showAboutWindow = [this] { showAboutWindow(view_.windowIcon()); };
    view_.attach(*form1_, video_);
    process_.onActivateRequest = [this] { bringToFront(); };
    process_.releaseBeforeExit = [this] {
        if (desktop_) desktop_->beforeExit();
        libmpvOpening_.reset();
        engine_.reset();
    };
}

PlayerApplication::~PlayerApplication() = default;

std::unique_ptr<QtListWindow> PlayerApplication::makeListWindow() {
    Form1& f = *form1_;
    auto list = std::make_unique<QtListWindow>(Form2::PlayerSide{
        f.window(), pictures_, [](const QString& address) { OpenUrl(address); },
        [this, &f] { f.buton_liste.setPicture(pictures_.liste); }, [&f] { f.kanal(); },
        [&f](const QKeyEvent& key) { return f.keys.press(key); }}, pages_);
    list->form2().onFirstLoadEnded = [this] { engineStart_.listLoadEnded(); };
    return list;
}

bool PlayerApplication::start() {
    if (!form1_->load()) return false;
    platform_.setVisible(true);
    // Both engines are slow to start: both windows show and paint first, the list
    // window with its "Bağlanıyor..." label, and the web engine comes right after;
    // the media engine only once the list has loaded, or is picked from before.
    QtListWindow* list = list_.created();
    std::vector<QWidget*> windows{&view_};
    if (list) windows.push_back(&list->view());
    afterPaint_ = std::make_unique<AfterWindowsPainted>(windows, [this, list] {
        engineStart_.windowsPainted(list != nullptr);
        if (list) list->startWebEngine(webPanes_);
    });
    desktop_ = std::make_unique<DesktopIntegration>(*form1_, module1_, view_.timer1(), [this] { bringToFront(); });
    // The web engine's libraries load beside the first paint. Not sooner: a thread
    // started while the dynamic loader works waits for it to end, and until here
    // the start makes threads of its own (the session bus's).
    if (list) webPanes_.prepare();
    return true;
}

void PlayerApplication::startMediaEngine() {
    // Off this thread, which goes on painting and answering clicks meanwhile.
    libmpvOpening_ = std::make_unique<LibmpvOpening>([this] { makeMediaEngine(); });
}

void PlayerApplication::makeMediaEngine() {
    try {
        engine_ = std::make_unique<MpvMediaPlayer>(*video_);
    } catch (const std::exception& e) {
        qWarning("The media engine cannot start: %s", e.what());
        // Every address then fails to open, and the video area says so.
        QObject::connect(&media_, &MediaPlayer::playStateChange, video_, [this](int state) {
            video_->view()->setScene(sceneFor(state, true, false, {}));
        });
        media_.fail();
        return;
    }
    media_.attach(*engine_);
}

void PlayerApplication::bringToFront() {
    if (view_.isMinimized()) view_.showNormal();
    view_.raise();
    view_.activateWindow();
}

}  // namespace lumeq
