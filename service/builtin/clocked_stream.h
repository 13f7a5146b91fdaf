#pragma once
// One channel's listeners, each sent its loop as the clock plays it: on joining, from the last
// place it can start at (for radio, a few seconds back, so that the player starts with sound
// in hand), then every tick what has come due since. Nothing runs while nobody listens: the
// tick stops with the last listener and starts with the next. A listener that cannot keep up
// is dropped instead of holding data without bound.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "builtin/media_loop.h"
#include "net/icy.h"

class QTcpSocket;

namespace lumeq::service {

class ClockedStream : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype kIcyInterval = 8192;
    static constexpr qint64 kMaxBacklog = 8 * 1024 * 1024;
    static constexpr int kTickMs = 100;

    // lead: how far back a listener starts. clock: the ticks since the epoch, the wall clock's
    // unless a test sets its own.
    ClockedStream(QString title, std::shared_ptr<const MediaLoop> loop, qint64 lead,
                  std::function<qint64()> clock = wallClockTicks, QObject* parent = nullptr);
    // The channel goes off the air: its listeners' connections end rather than hang silent.
    ~ClockedStream() override;

    // icy: interleave the title as ICY metadata every kIcyInterval bytes.
    void addClient(QTcpSocket* socket, bool icy);
    int clientCount() const;
    // Whether the tick runs (only while somebody listens).
    bool isTicking() const { return tick_.isActive(); }

private:
    struct Client {
        QPointer<QTcpSocket> socket;
        std::optional<IcyInterleaver> icy;
        qint64 next;  // the first unit not sent yet
    };

    void sendDue();
    void send(Client& client, qint64 due);

    QString title_;
    std::shared_ptr<const MediaLoop> loop_;
    qint64 lead_;
    std::function<qint64()> clock_;
    std::vector<Client> clients_;
    QTimer tick_;
};

}  // namespace lumeq::service
