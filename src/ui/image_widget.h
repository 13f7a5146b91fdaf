#pragma once
// A picture on a window's surface: drawn stretched over the widget or at its own
// size from the top-left corner (cut where the widget is smaller). It reports its
// mouse events with the pointer's position relative to its window.
#include <QPixmap>
#include <QWidget>
#include <functional>

namespace lumeq {

class ImageWidget : public QWidget {
public:
    enum class Fit { OwnSize, Stretch };
    ImageWidget(QWidget* parent, Fit fit);

    void setPixmap(const QPixmap& pixmap);

    std::function<void(QPointF windowPos, Qt::MouseButtons buttons)> onPress;
    std::function<void(QPointF windowPos, Qt::MouseButtons buttons)> onMove;
    std::function<void(QPointF windowPos, Qt::MouseButtons buttons)> onRelease;
    // Where set, a quick second press means this instead of a press.
    std::function<void()> onDoubleClick;
    std::function<void()> onClick;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    // The part of the picture that fits the widget.
    QPixmap shown() const;

    QPixmap pixmap_;
    Fit fit_;
};

}  // namespace lumeq
