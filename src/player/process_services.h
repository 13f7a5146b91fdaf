#pragma once
// What start-up asks of the process services for the one-copy rule.
#include <QString>

namespace lumeq {

class ProcessServices {
public:
    virtual ~ProcessServices() = default;
    virtual bool previousCopyRunning() = 0;
    virtual QString applicationTitle() const = 0;
    virtual void setApplicationTitle(const QString& title) = 0;
    // Brings the running copy known by that title to the front; does not wait.
    virtual void activateApplication(const QString& title) = 0;
    // Ends this copy at once: nothing after it runs, no window is shown.
    virtual void endNow() = 0;
};

}  // namespace lumeq
