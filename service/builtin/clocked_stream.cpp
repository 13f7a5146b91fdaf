/*
 * Sends one shared loop to many TCP listeners at the pace of a clock. Each listener keeps its own
 * next unit, and a 100 ms timer sends every listener the units that have come due since. addClient
 * gives a new listener its backlog at once. sendDue then keeps it current, prunes closed sockets
 * and stops the timer when none remain.
 */
#include "builtin/clocked_stream.h"

#include <QTcpSocket>

#include "base/log.h"

namespace lumeq::service {

ClockedStream::ClockedStream(QString title, std::shared_ptr<const MediaLoop> loop, qint64 lead,
                             std::function<qint64()> clock, QObject* parent)
    : QObject(parent), title_(std::move(title)), loop_(std::move(loop)), lead_(lead), clock_(std::move(clock)) {
    tick_.setInterval(kTickMs);
    connect(&tick_, &QTimer::timeout, this, &ClockedStream::sendDue);
}

ClockedStream::~ClockedStream() {
    for (const Client& client : clients_)
        if (client.socket) client.socket->disconnectFromHost();
}

void ClockedStream::addClient(QTcpSocket* socket, bool icy) {
    const qint64 now = clock_();
    // The start is the last start point strictly before the unit due lead ticks ago. With lead 0
    // (TV) that is the last start point before now; with radio's lead it is a few seconds earlier.
    Client client{socket, std::nullopt, loop_->startAtOrBefore(loop_->dueBy(now - lead_) - 1)};
    if (icy) client.icy.emplace(kIcyInterval, title_);
    // The backlog up to what is due now goes out at once, before the listener waits for the tick.
    send(client, loop_->dueBy(now));
    clients_.push_back(std::move(client));
    if (!tick_.isActive()) tick_.start();
}

int ClockedStream::clientCount() const {
    int count = 0;
    for (const Client& client : clients_)
        if (client.socket && client.socket->state() == QAbstractSocket::ConnectedState) ++count;
    return count;
}

void ClockedStream::sendDue() {
    // QPointer becomes null when a socket is deleted elsewhere, so deleted and disconnected
    // listeners are pruned before anything is written.
    std::erase_if(clients_, [](const Client& client) {
        return !client.socket || client.socket->state() != QAbstractSocket::ConnectedState;
    });
    if (clients_.empty()) {
        tick_.stop();
        return;
    }
    const qint64 due = loop_->dueBy(clock_());
    for (Client& client : clients_) send(client, due);
    // Checked after sending: a listener holding more than kMaxBacklog (8 MiB) unsent is aborted,
    // and the next tick prunes it.
    for (const Client& client : clients_)
        if (client.socket->bytesToWrite() > kMaxBacklog) {
            logLine(QStringLiteral("%1: dropping %2, it does not keep up").arg(title_, client.socket->peerAddress().toString()));
            client.socket->abort();
        }
}

void ClockedStream::send(Client& client, qint64 due) {
    // next only moves forward, so a clock that stands still or steps back resends nothing.
    if (due <= client.next) return;
    const QByteArray units = loop_->bytes(client.next, due);
    client.next = due;
    client.socket->write(client.icy ? client.icy->wrap(units) : units);
}

}  // namespace lumeq::service
