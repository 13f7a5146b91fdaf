#pragma once
// Runs a task once, as soon as each of the given top-level widgets is on screen with
// its first picture drawn (exposed: Qt paints a widget window as its exposure is
// handled), or hidden. Start-up uses it to keep slow work from delaying the first
// picture of the windows. A window manager may never expose a window (one that
// starts windows minimised): after `latest` the task runs anyway.
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <vector>

namespace lumeq {

class AfterWindowsPainted : public QObject {
public:
    AfterWindowsPainted(const std::vector<QWidget*>& windows, std::function<void()> task,
                        std::chrono::milliseconds latest = std::chrono::seconds(2));

    bool done() const { return !task_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void runIfAllPainted();
    void run();

    std::vector<QPointer<QWidget>> windows_;
    std::function<void()> task_;
    QTimer latest_;
};

}  // namespace lumeq
