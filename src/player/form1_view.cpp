#include "player/form1_view.h"

#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QLabel>
#include <utility>

#include "skin/skin.h"
#include "ui/control_binding.h"
#include "ui/fonts.h"
#include "player/track_menu_view.h"
#include "ui/image_widget.h"

namespace lumeq {

namespace {
constexpr int kTickMs = 125;
constexpr int kResizeSettlesMs = 300;
}  // namespace

Form1View::Form1View() : QWidget(nullptr, Qt::FramelessWindowHint) {
    setWindowIcon(skin::programIcon());
    timer1_.setInterval(kTickMs);
    resizeSettled_.setSingleShot(true);
    resizeSettled_.setInterval(kResizeSettlesMs);
    connect(&resizeSettled_, &QTimer::timeout, this, [this] {
        if (form_) form_->windowSystemResized();
    });
}

ImageWidget* Form1View::addButton(SkinButton& button) {
    ImageWidget* w = addImage(this, button, ImageWidget::Fit::OwnSize);
    w->setToolTip(button.tooltip());
    w->onPress = [&button](QPointF, Qt::MouseButtons) { button.mouseDown(); };
    w->onRelease = [&button](QPointF, Qt::MouseButtons) { button.mouseUp(); };
    buttons_.push_back(w);
    return w;
}

std::vector<QRect> Form1View::buttonPlaces() const {
    std::vector<QRect> places;
    for (const QWidget* b : buttons_) places.emplace_back(b->mapToGlobal(QPoint(0, 0)), b->size());
    return places;
}

QPointF Form1View::relativeTwips(const Control& control, QPointF windowPos) const {
    return {(windowPos.x() - control.left()) * kTwipsPerPixel, (windowPos.y() - control.top()) * kTwipsPerPixel};
}

void Form1View::attach(Form1& f, QWidget* video) {
    form_ = &f;
    addImage(this, f.art_orta, ImageWidget::Fit::Stretch);
    ImageWidget* artUst = addImage(this, f.art_ust, ImageWidget::Fit::Stretch);
    artUst->onDoubleClick = [&f] { f.artUstDblClick(); };
    bindTitleDrag(artUst, f.titleDrag());
    video->raise();  // above the art, below everything created after it
    bindControl(f.media1, video);
    // A right-click on the picture: the stream's sound and subtitle tracks.
    video->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(video, &QWidget::customContextMenuRequested, this, [this, &f, video](QPoint at) {
        popUpTrackMenu(f.media(), *this, video->mapToGlobal(at), buttonPlaces());
    });
    ImageWidget* logo = addImage(this, f.logo, ImageWidget::Fit::OwnSize);
    logo->setCursor(skin::handPointer());
    logo->onClick = [&f] { f.logoClick(); };
    addImage(this, f.Image1, ImageWidget::Fit::Stretch);
    addButton(f.buton_play);
    addButton(f.buton_stop);
    addButton(f.buton_eksi);
    addButton(f.buton_arti);
    addImage(this, f.ses_gosterge, ImageWidget::Fit::OwnSize);
    for (SkinButton* b : {&f.buton_mute, &f.buton_info, &f.buton_tamekran, &f.buton_top,
                          &f.buton_liste, &f.buton_yardim})
        addButton(*b);
    addImage(this, f.Image18, ImageWidget::Fit::OwnSize);
    addLine(this, f.Line1, Qt::white);
    addLine(this, f.Line2, QColor(128, 128, 128));

    ImageWidget* grip = addImage(this, f.Image2, ImageWidget::Fit::OwnSize);
    grip->setCursor(Qt::SizeFDiagCursor);
    grip->onPress = [this, &f](QPointF p, Qt::MouseButtons) {
        const QPointF t = relativeTwips(f.Image2, p);
        f.image2MouseDown(static_cast<float>(t.x()), static_cast<float>(t.y()));
    };
    grip->onMove = [this, &f](QPointF p, Qt::MouseButtons) {
        const QPointF t = relativeTwips(f.Image2, p);
        f.image2MouseMove(static_cast<float>(t.x()), static_cast<float>(t.y()));
    };
    grip->onRelease = [this, &f](QPointF p, Qt::MouseButtons) {
        const QPointF t = relativeTwips(f.Image2, p);
        f.image2MouseUp(static_cast<float>(t.x()), static_cast<float>(t.y()));
    };

    addButton(f.buton_kapat);
    addButton(f.buton_simge);

    // The title line: black, bold, underlined, with a border.
    QFont font = verdanaBold(11);
    font.setUnderline(true);
    const QColor black(Qt::black);
    QLabel* title = addLabel(this, f.Label1, font, &black);
    title->setFrameShape(QFrame::Box);

    // A tick may write the title line twice, the scroll and then the banner, and
    // end where it began: only where it ends is drawn, and only when that differs
    // from what it began with, so that a still title costs the window nothing
    // eight times a second. A tick changes the title line's text alone.
    QObject::connect(&timer1_, &QTimer::timeout, this, [&f] {
        const QString before = f.Label1.text();
        std::function<void()> showTitle = std::exchange(f.Label1.onChange, nullptr);
        f.timer1Timer();
        f.Label1.onChange = std::move(showTitle);
        if (f.Label1.text() != before) f.Label1.onChange();
    });
    timer1_.start();
}

void Form1View::closeEvent(QCloseEvent* e) {
    e->ignore();
    if (form_) form_->closeRequest();
}

void Form1View::keyPressEvent(QKeyEvent* e) {
    if (form_ && form_->keys.press(*e)) return;
    QWidget::keyPressEvent(e);
}

void Form1View::resizeEvent(QResizeEvent* e) {
    resizeSettled_.start();
    QWidget::resizeEvent(e);
}

void Form1View::changeEvent(QEvent* e) {
    // Minimise and restore come from the window system; size changes are
    // reported by the model itself as they are made.
    if (e->type() == QEvent::WindowStateChange && form_) form_->formResize();
    QWidget::changeEvent(e);
}

}  // namespace lumeq
