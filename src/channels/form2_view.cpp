#include "channels/form2_view.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "desktop/out_of_task_bar.h"
#include "ui/control_binding.h"
#include "ui/fonts.h"
#include "ui/image_widget.h"

namespace lumeq {

namespace {

constexpr int kFrameBorder = 2;
constexpr QSize kListViewSize{321, 217};
constexpr QSize kStripViewSize{321, 89};

// The inside of the frame clips the larger web view: a frame's children could
// otherwise draw over its border.
void placeInside(QFrame& frame, QWidget& webView, QSize viewSize) {
    auto* inside = new QWidget(&frame);
    inside->setGeometry(frame.contentsRect());
    webView.setParent(inside);
    webView.setGeometry(QRect(QPoint(0, 0), viewSize));
    inside->show();
    webView.show();
}

}  // namespace

// The web views that come after the window is on screen draw without OpenGL (Qt
// Quick's software adaptation), so the window stays the native window it was made.
Form2View::Form2View() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {}

QFrame* Form2View::addFrame(Control& control) {
    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setLineWidth(kFrameBorder);
    bindControl(control, frame);
    return frame;
}

void Form2View::placeWebViews(QWidget& webBrowser1, QWidget& webBrowser2) {
    placeInside(*picture1_, webBrowser1, kListViewSize);
    placeInside(*picture2_, webBrowser2, kStripViewSize);
}

void Form2View::attach(Form2& f) {
    form_ = &f;
    addImage(this, f.art_alt, ImageWidget::Fit::Stretch);

    ImageWidget* artUst = addImage(this, f.art_ust, ImageWidget::Fit::Stretch);
    bindTitleDrag(artUst, f.titleDrag());
    artUst->onDoubleClick = [&f] { f.artUstDblClick(); };

    ImageWidget* close = addImage(this, f.buton_kapat, ImageWidget::Fit::OwnSize);
    close->onClick = [&f] { f.butonKapatClick(); };

    addImage(this, f.art_orta, ImageWidget::Fit::Stretch);
    addLine(this, f.Line1, Qt::white);
    addLine(this, f.Line2, QColor(128, 128, 128));

    addLabel(this, f.Label1, verdanaBold(11), nullptr);
    const QColor green(0, 192, 0);
    addLabel(this, f.Label2, verdanaBold(19), &green);
    const QColor red(255, 0, 0);
    addLabel(this, f.Label3, verdanaBold(16), &red);

    picture1_ = addFrame(f.Picture1);
    picture2_ = addFrame(f.Picture2);

    command1_ = new QPushButton(f.Command1.text(), this);
    bindControl(f.Command1, command1_);
    // Out of sight but for the failure layout, it must not take the keyboard when the window
    // comes up: Space there is the player's play key, not a click on help.
    command1_->setFocusPolicy(Qt::NoFocus);
    connect(command1_, &QPushButton::clicked, this, [&f] { f.command1Click(); });
}

void Form2View::closeEvent(QCloseEvent* e) {
    e->ignore();
    if (form_) form_->butonKapatClick();
}

void Form2View::keyPressEvent(QKeyEvent* e) {
    const QWidget* focus = focusWidget();
    const bool fromPane = focus && picture1_ && picture1_->isAncestorOf(focus);
    if (form_ && !fromPane && form_->keyPress(*e)) return;
    QWidget::keyPressEvent(e);
}

void Form2View::showEvent(QShowEvent* e) {
    // Before the window is mapped, so the window manager sees it from the start.
    keepOutOfTaskBar(*this);
    QWidget::showEvent(e);
}

}  // namespace lumeq
