#pragma once
// A web pane that records where it was sent and lets a test play the engine:
// set its busy flag and location, raise its events.
#include <optional>
#include <string>
#include <vector>

#include "channels/web_pane.h"

namespace lumeq::test {

class FakeWebPane : public WebPane {
public:
    // journal, when given, is shared between panes to record the order of calls.
    explicit FakeWebPane(std::string name = {}, std::vector<std::string>* journal = nullptr)
        : name_(std::move(name)), journal_(journal) {}

    void navigate(const QString& address) override;
    bool busy() const override { return busy_; }
    std::optional<std::string> locationUrl() const override { return location; }
    void runScript(const QString& script, std::function<void(const QVariant& value)> done) override {
        scripts.push_back({script, std::move(done)});
    }

    void setBusy(bool busy) { busy_ = busy; }
    // The load ends as the engine ends one: not busy, then the event.
    void endLoad() {
        busy_ = false;
        loadEnd();
    }
    void raiseStatusTextChange(const QString& text = {}) { statusTextChange(text); }
    void raiseNavigateError() { navigateError(); }
    bool pressKey(const QKeyEvent& key) { return keyPress(key); }
    // Answers the oldest script still waiting, as the page would; false when none waits.
    bool answerScript(const QVariant& value);

    std::vector<QString> navigations;
    std::optional<std::string> location;
    struct Script {
        QString text;
        std::function<void(const QVariant& value)> done;
    };
    std::vector<Script> scripts;  // waiting for their answers, oldest first

private:
    std::string name_;
    std::vector<std::string>* journal_;
    bool busy_ = false;
};

}  // namespace lumeq::test
