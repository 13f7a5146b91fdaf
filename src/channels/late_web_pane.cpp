/*
 * Passes each call to the real pane once attach has given one. Before that, a navigate is held;
 * after fail, each navigate reports an error at once. attach turns the real pane's events into
 * this pane's own.
 */
#include "channels/late_web_pane.h"

#include <utility>

namespace lumeq {

void LateWebPane::navigate(const QString& address) {
    if (real_)
        real_->navigate(address);
    else if (failed_)
        navigateError();
    else
        held_ = address;
}

// Busy while an address is held, so the list window's poll sees a load under way before the engine
// exists.
bool LateWebPane::busy() const { return real_ ? real_->busy() : held_.has_value(); }

std::optional<std::string> LateWebPane::locationUrl() const {
    return real_ ? real_->locationUrl() : std::nullopt;
}

void LateWebPane::runScript(const QString& script, std::function<void(const QVariant& value)> done) {
    if (real_)
        real_->runScript(script, std::move(done));
    else
        done(QVariant());
}

void LateWebPane::attach(WebPane& real) {
    real_ = &real;
    real.onStatusTextChange = [this](const QString& text) { statusTextChange(text); };
    real.onNavigateError = [this] { navigateError(); };
    real.onLoadEnd = [this] { loadEnd(); };
    real.onKeyPress = [this](const QKeyEvent& key) { return keyPress(key); };
    // Hands over after the handlers are set, so the held load's events already reach this pane's
    // listeners.
    if (held_) real.navigate(*std::exchange(held_, std::nullopt));
}

void LateWebPane::fail() {
    failed_ = true;
    if (std::exchange(held_, std::nullopt)) navigateError();
}

}  // namespace lumeq
