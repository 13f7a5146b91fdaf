#pragma once
// A window that only records: where it is, its size in pixels, what was asked.
#include <QSize>
#include <vector>

#include "ui/window_platform.h"

namespace lumeq::test {

class FakeWindowPlatform : public WindowPlatform {
public:
    QPoint position() const override { return position_; }
    bool positionConfirmed() const override { return positionConfirmed_; }
    void move(QPoint p) override { position_ = p; }
    void resize(int w, int h) override { size_ = {w, h}; }
    bool isVisible() const override { return visible_; }
    void setVisible(bool v) override { visible_ = v; }
    WindowState state() const override { return state_; }
    void minimise() override { state_ = WindowState::Minimised; }
    void setCaption(const QString& c) override { caption_ = c; }
    void setStaysOnTop(bool on) override { staysOnTop_.push_back(on); }
    bool startSystemMove(QPoint by) override {
        position_ += by;
        ++systemMoves_;
        return systemMoveWorks_;
    }

    // Test controls and records.
    void setState(WindowState s) { state_ = s; }
    void setPositionConfirmed(bool confirmed) { positionConfirmed_ = confirmed; }
    void setSystemMoveWorks(bool works) { systemMoveWorks_ = works; }
    QSize size() const { return size_; }
    const QString& caption() const { return caption_; }
    const std::vector<bool>& staysOnTopRequests() const { return staysOnTop_; }
    int systemMoves() const { return systemMoves_; }

private:
    QPoint position_{100, 80};
    QSize size_;
    bool visible_ = false;
    bool positionConfirmed_ = true;
    WindowState state_ = WindowState::Normal;
    QString caption_;
    std::vector<bool> staysOnTop_;
    int systemMoves_ = 0;
    bool systemMoveWorks_ = true;
};

}  // namespace lumeq::test
