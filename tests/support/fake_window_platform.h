#pragma once
// A window that only records: where it is, its size in pixels, what was asked.
// Like a real one it stands on whole pixels of the screen, which may be scaled.
#include <QSize>
#include <vector>

#include "ui/screen_scale.h"
#include "ui/window_platform.h"

namespace lumeq::test {

class FakeWindowPlatform : public WindowPlatform {
public:
    QPointF position() const override { return position_; }
    bool positionConfirmed() const override { return positionConfirmed_; }
    void move(QPointF p) override { position_ = scale_.toQt(scale_.toServer(p)); }
    void resize(QSizeF size) override { size_ = size; }
    QSizeF size() const override { return scale_.toQt(serverSize()); }
    bool isVisible() const override { return visible_; }
    void setVisible(bool v) override { visible_ = v; }
    WindowState state() const override { return state_; }
    void minimise() override { state_ = WindowState::Minimised; }
    void setCaption(const QString& c) override { caption_ = c; }
    void setStaysOnTop(bool on) override { staysOnTop_.push_back(on); }
    bool startSystemMove(QPointF by) override {
        move(position_ + by);
        ++systemMoves_;
        return systemMoveWorks_;
    }

    // Test controls and records.
    void setState(WindowState s) { state_ = s; }
    // Server pixels to a pixel of the window's; the window stays on its server pixel.
    void setScale(double ratio) { scale_.ratio = ratio; }
    QPoint serverPosition() const { return scale_.toServer(position_); }
    QSize serverSize() const { return scale_.toServer(size_); }
    void setPositionConfirmed(bool confirmed) { positionConfirmed_ = confirmed; }
    void setSystemMoveWorks(bool works) { systemMoveWorks_ = works; }
    const QString& caption() const { return caption_; }
    const std::vector<bool>& staysOnTopRequests() const { return staysOnTop_; }
    int systemMoves() const { return systemMoves_; }

private:
    ScreenScale scale_;
    QPointF position_{100, 80};
    QSizeF size_;
    bool visible_ = false;
    bool positionConfirmed_ = true;
    WindowState state_ = WindowState::Normal;
    QString caption_;
    std::vector<bool> staysOnTop_;
    int systemMoves_ = 0;
    bool systemMoveWorks_ = true;
};

}  // namespace lumeq::test
