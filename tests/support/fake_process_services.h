#pragma once
// Process services that record the one-copy protocol instead of acting on it.
#include <QStringList>

#include "player/process_services.h"

namespace lumeq::test {

class FakeProcessServices : public ProcessServices {
public:
    bool previousCopyRunning() override { return anotherCopyRunning; }
    QString applicationTitle() const override { return title; }
    void setApplicationTitle(const QString& t) override { title = t; }
    void activateApplication(const QString& t) override { activated << t; }
    void endNow() override { ended = true; }

    bool anotherCopyRunning = false;
    QString title = QStringLiteral("Lumeq Live Tv 2.0");
    QStringList activated;
    bool ended = false;
};

}  // namespace lumeq::test
