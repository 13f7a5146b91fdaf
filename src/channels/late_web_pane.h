#pragma once
// The list window's pane before the web engine exists: the engine starts only after
// both windows have painted, so the window's logic talks to this stand-in, which
// holds the address it was sent to until the real pane comes and then hands over,
// or, when none can come, fails as a page that cannot be reached does.
#include <optional>

#include "channels/web_pane.h"

namespace lumeq {

class LateWebPane : public WebPane {
public:
    // Busy from a navigate on, as a real pane is; no location until the real pane has one.
    void navigate(const QString& address) override;
    bool busy() const override;
    std::optional<std::string> locationUrl() const override;
    // Without a real pane there is no page: the value is an invalid QVariant.
    void runScript(const QString& script, std::function<void(const QVariant& value)> done) override;

    // The real pane from now on: it goes to the address held, if any, and its
    // events are raised as this pane's.
    void attach(WebPane& real);
    bool attached() const { return real_ != nullptr; }
    // No real pane will come: the address held is dropped and a navigation fails
    // now, and every one from now on, as for a page that cannot be reached.
    void fail();

private:
    WebPane* real_ = nullptr;
    std::optional<QString> held_;
    bool failed_ = false;
};

}  // namespace lumeq
