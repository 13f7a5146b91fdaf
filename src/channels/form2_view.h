#pragma once
// The list window on screen: a borderless top-level widget kept out of the task
// bar, whose children are created back to front in the window's stacking order.
#include <QWidget>

#include "channels/form2.h"

class QFrame;
class QPushButton;

namespace lumeq {

class Form2View : public QWidget {
public:
    Form2View();

    // Creates a widget for every control of the model, binds it and wires its
    // events. The two frames stay empty until the web views come.
    void attach(Form2& form);
    // The two web views go into their frames, each at the top-left of the frame's
    // inside at its fixed size, cut off where the frame ends.
    void placeWebViews(QWidget& webBrowser1, QWidget& webBrowser2);

    QFrame* picture1() const { return picture1_; }
    QFrame* picture2() const { return picture2_; }
    QPushButton* command1() const { return command1_; }

protected:
    void showEvent(QShowEvent* e) override;
    // A close request of the window system (it has no close box) hides it as
    // its close image does, so the player window's list button agrees.
    void closeEvent(QCloseEvent* e) override;
    // Keys of the window outside the list pane; the pane asks about its own before its page
    // sees them, and those the page leaves come up here again, to be left alone.
    void keyPressEvent(QKeyEvent* e) override;

private:
    QFrame* addFrame(Control& control);

    Form2* form_ = nullptr;
    QFrame* picture1_ = nullptr;
    QFrame* picture2_ = nullptr;
    QPushButton* command1_ = nullptr;
};

}  // namespace lumeq
