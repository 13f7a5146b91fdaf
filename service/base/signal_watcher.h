#pragma once
// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal on the event loop, where stopping
// children and removing folders is safe. One per program.
#include <QObject>
#include <QSocketNotifier>

namespace lumeq::service {

class SignalWatcher : public QObject {
    Q_OBJECT
public:
    explicit SignalWatcher(QObject* parent = nullptr);
    ~SignalWatcher() override;

signals:
    void stopRequested(int signalNumber);

private:
    void readSignal();

    int fds_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace lumeq::service
