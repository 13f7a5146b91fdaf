#include "player/form1_view.h"

#include <QCloseEvent>
#include <QEvent>
#include <QLabel>

#include "player/control_binding.h"
#include "player/image_widget.h"
#include "skin/skin.h"

namespace lumeq {

namespace {
constexpr int kTickMs = 125;
}  // namespace

Form1View::Form1View() : QWidget(nullptr, Qt::FramelessWindowHint) {
    setWindowIcon(skin::programIcon());
    timer1_.setInterval(kTickMs);
}

ImageWidget* Form1View::addImage(ImageControl& control, bool stretch) {
    auto* w = new ImageWidget(this, stretch ? ImageWidget::Fit::Stretch : ImageWidget::Fit::OwnSize);
    bindImage(control, w);
    return w;
}

ImageWidget* Form1View::addButton(SkinButton& button) {
    ImageWidget* w = addImage(button, false);
    w->setToolTip(button.tooltip());
    w->onPress = [&button](QPointF, Qt::MouseButtons) { button.mouseDown(); };
    w->onRelease = [&button](QPointF, Qt::MouseButtons) { button.mouseUp(); };
    return w;
}

QWidget* Form1View::addLine(LineControl& control, const QColor& colour) {
    auto* w = new QWidget(this);
    w->setAutoFillBackground(true);
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, colour);
    w->setPalette(palette);
    bindLine(control, w);
    return w;
}

QPointF Form1View::relativeTwips(const Control& control, QPointF windowPos) const {
    return {(windowPos.x() - control.left()) * kTwipsPerPixel, (windowPos.y() - control.top()) * kTwipsPerPixel};
}

void Form1View::attach(Form1& f, QWidget* video) {
    form_ = &f;
    addImage(f.art_orta, true);
    ImageWidget* artUst = addImage(f.art_ust, true);
    artUst->onDoubleClick = [&f] { f.artUstDoubleClick(); };
    artUst->onMove = [&f](QPointF p, Qt::MouseButtons buttons) { f.artUstMouseMove(buttons, p); };
    artUst->onRelease = [&f](QPointF, Qt::MouseButtons) { f.artUstMouseUp(); };
    video->raise();  // above the art, below everything created after it
    bindControl(f.media1, video);
    ImageWidget* logo = addImage(f.logo, false);
    logo->setCursor(skin::handPointer());
    logo->onClick = [&f] { f.logoClick(); };
    addImage(f.Image1, true);
    addButton(f.buton_play);
    addButton(f.buton_stop);
    addButton(f.buton_eksi);
    addButton(f.buton_arti);
    addImage(f.ses_gosterge, false);
    for (SkinButton* b : {&f.buton_mute, &f.buton_info, &f.buton_tamekran, &f.buton_top,
                          &f.buton_liste, &f.buton_yardim})
        addButton(*b);
    addImage(f.Image18, false);
    addLine(f.Line1, Qt::white);
    addLine(f.Line2, QColor(128, 128, 128));

    ImageWidget* grip = addImage(f.Image2, false);
    grip->setCursor(Qt::SizeFDiagCursor);
    grip->onPress = [this, &f](QPointF p, Qt::MouseButtons) {
        const QPointF t = relativeTwips(f.Image2, p);
        f.gripDown(static_cast<float>(t.x()), static_cast<float>(t.y()));
    };
    grip->onMove = [this, &f](QPointF p, Qt::MouseButtons) {
        const QPointF t = relativeTwips(f.Image2, p);
        f.gripMove(static_cast<float>(t.x()), static_cast<float>(t.y()));
    };
    grip->onRelease = [this, &f](QPointF p, Qt::MouseButtons) {
        const QPointF t = relativeTwips(f.Image2, p);
        f.gripUp(static_cast<float>(t.x()), static_cast<float>(t.y()));
    };

    addButton(f.buton_kapat);
    addButton(f.buton_simge);

    auto* label = new QLabel(this);
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    font.setUnderline(true);
    label->setFont(font);
    label->setFrameShape(QFrame::Box);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    bindLabel(f.Label1, label);

    QObject::connect(&timer1_, &QTimer::timeout, this, [&f] { f.tick(); });
    timer1_.start();
}

void Form1View::closeEvent(QCloseEvent* e) {
    e->ignore();
    if (form_) form_->closeRequest();
}

void Form1View::changeEvent(QEvent* e) {
    // Minimise and restore come from the window system; size changes are
    // reported by the model itself as they are made.
    if (e->type() == QEvent::WindowStateChange && form_) form_->resizeReaction();
    QWidget::changeEvent(e);
}

}  // namespace lumeq
