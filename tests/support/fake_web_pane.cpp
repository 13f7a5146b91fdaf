#include "support/fake_web_pane.h"

namespace lumeq::test {

void FakeWebPane::navigate(const QString& address) {
    navigations.push_back(address);
    if (journal_) journal_->push_back(name_ + " navigate " + address.toStdString());
    busy_ = true;
}

bool FakeWebPane::answerScript(const QVariant& value) {
    if (scripts.empty()) return false;
    const Script script = std::move(scripts.front());
    scripts.erase(scripts.begin());
    script.done(value);
    return true;
}

}  // namespace lumeq::test
