#pragma once
// The player window on screen: a borderless top-level widget whose children are
// created back to front, so the bottom bar and its buttons draw over the video.
#include <QTimer>
#include <QWidget>
#include <vector>

#include "player/form1.h"

class QLabel;

namespace lumeq {

class ImageWidget;

class Form1View : public QWidget {
public:
    Form1View();
    // Creates a widget for every control of the model, back to front, binds it
    // and wires the mouse events. video is the media engine's widget, a child of
    // this window, placed as media1.
    void attach(Form1& form, QWidget* video);
    // The 125 ms timer that drives the title line and the follow step.
    const QTimer& timer1() const { return timer1_; }

protected:
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    // The player's keys; in full screen the picture's window passes them on here.
    void keyPressEvent(QKeyEvent* e) override;

private:
    ImageWidget* addButton(SkinButton& button);
    QPointF relativeTwips(const Control& control, QPointF windowPos) const;
    // Where the skin's buttons are on the screen now.
    std::vector<QRect> buttonPlaces() const;

    Form1* form_ = nullptr;
    std::vector<QWidget*> buttons_;
    QTimer timer1_;
    // Our own size steps come back from the window system a little later, and
    // during a grip drag out of turn: only a size still off once it has settled
    // was the window system's.
    QTimer resizeSettled_;
};

}  // namespace lumeq
