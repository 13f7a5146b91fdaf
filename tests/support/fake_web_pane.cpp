#include "support/fake_web_pane.h"

namespace lumeq::test {

void FakeWebPane::navigate(const QString& address) {
    navigations.push_back(address);
    if (journal_) journal_->push_back(name_ + " navigate " + address.toStdString());
    busy_ = true;
}

}  // namespace lumeq::test
