#pragma once
// One copy per user: the running copy listens on a local socket named after its
// application title, in the user's private runtime folder; a later copy finds it
// there and asks it to come to the front.
#include <QLocalServer>
#include <functional>

#include "player/process_services.h"

namespace lumeq {

class LocalSocketProcessServices : public ProcessServices {
public:
    explicit LocalSocketProcessServices(QString title);

    bool previousCopyRunning() override;
    QString applicationTitle() const override { return title_; }
    void setApplicationTitle(const QString& title) override { title_ = title; }
    void activateApplication(const QString& title) override;
    void endNow() override;

    // Run in the listening copy when another copy asks it to come forward.
    std::function<void()> onActivateRequest;
    // Run by endNow just before the process ends, to let go of devices cleanly.
    std::function<void()> releaseBeforeExit;

    static QString socketPath(const QString& title);
    static const QByteArray kActivateMessage;

private:
    void serve();

    QString title_;
    QLocalServer server_;
};

}  // namespace lumeq
