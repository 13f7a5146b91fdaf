#include "app/after_windows_painted.h"

#include <QEvent>
#include <QWindow>
#include <utility>

namespace lumeq {

AfterWindowsPainted::AfterWindowsPainted(const std::vector<QWidget*>& windows, std::function<void()> task,
                                         std::chrono::milliseconds latest)
    : task_(std::move(task)) {
    for (QWidget* window : windows) {
        windows_.emplace_back(window);
        window->installEventFilter(this);
        if (QWindow* handle = window->windowHandle()) handle->installEventFilter(this);
    }
    latest_.setSingleShot(true);
    connect(&latest_, &QTimer::timeout, this, &AfterWindowsPainted::run);
    latest_.start(latest);
    // They may be painted already.
    QTimer::singleShot(0, this, &AfterWindowsPainted::runIfAllPainted);
}

bool AfterWindowsPainted::eventFilter(QObject* watched, QEvent* event) {
    // A window shown only now has its window system side from now on.
    if (auto* widget = qobject_cast<QWidget*>(watched); widget && event->type() == QEvent::Show)
        if (QWindow* handle = widget->windowHandle()) handle->installEventFilter(this);
    // The window paints while its exposure is handled, after this filter: look
    // again once that is over.
    if (event->type() == QEvent::Expose || event->type() == QEvent::Hide)
        QTimer::singleShot(0, this, &AfterWindowsPainted::runIfAllPainted);
    return QObject::eventFilter(watched, event);
}

void AfterWindowsPainted::runIfAllPainted() {
    for (const QPointer<QWidget>& window : windows_) {
        if (!window || !window->isVisible()) continue;
        const QWindow* handle = window->windowHandle();
        if (!handle || !handle->isExposed()) return;
    }
    run();
}

void AfterWindowsPainted::run() {
    if (!task_) return;
    latest_.stop();
    for (const QPointer<QWidget>& window : windows_) {
        if (!window) continue;
        window->removeEventFilter(this);
        if (QWindow* handle = window->windowHandle()) handle->removeEventFilter(this);
    }
    std::exchange(task_, nullptr)();
}

}  // namespace lumeq
