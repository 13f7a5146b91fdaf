/*
 * Keeps a list of clients. Each feed cuts the incoming bytes into whole 188-byte packets, keeps
 * the bytes from the latest PAT on in group_, and writes packets out. Joined clients get
 * everything; a new client gets group_ at once or waits for a PAT. Clients whose sockets are gone
 * are removed before sending, and those with too much unsent data are aborted after it.
 */
#include "builtin/ts_broadcast.h"

#include <QTcpSocket>

#include "base/log.h"

namespace lumeq::service {

namespace {

// A PAT is a packet on PID 0: the sync byte 0x47, then the PID's high five bits and low eight bits
// all zero.
bool isPat(const char* packet) {
    return packet[0] == 0x47 && (packet[1] & 0x1f) == 0 && packet[2] == 0;
}

}  // namespace

TsBroadcast::TsBroadcast(QString title, QObject* parent) : QObject(parent), title_(std::move(title)) {}

TsBroadcast::~TsBroadcast() {
    for (const Client& client : clients_)
        if (client.socket) client.socket->disconnectFromHost();
}

void TsBroadcast::addClient(QTcpSocket* socket, bool icy) {
    Client client{socket, std::nullopt, false};
    // With no group under way, the client stays unjoined until a feed brings a PAT.
    if (icy) client.icy.emplace(icyInterval, title_);
    if (!group_.isEmpty()) {
        client.joined = true;
        send(client, group_);
    }
    clients_.push_back(std::move(client));
}

int TsBroadcast::clientCount() const {
    int count = 0;
    for (const Client& client : clients_)
        if (client.socket && client.socket->state() == QAbstractSocket::ConnectedState) ++count;
    return count;
}

void TsBroadcast::restartStream() {
    partial_.clear();
    group_.clear();
}

void TsBroadcast::feed(const QByteArray& data) {
    partial_ += data;
    // With 400 bytes buffered, whole is 376: two packets go out now and 24 bytes wait in partial_.
    const qsizetype whole = partial_.size() / packetSize * packetSize;
    const QByteArray packets = partial_.left(whole);
    partial_.remove(0, whole);

    qsizetype firstPat = -1;
    qsizetype lastPat = -1;
    for (qsizetype at = 0; at < packets.size(); at += packetSize) {
        if (!isPat(packets.constData() + at)) continue;
        if (firstPat < 0) firstPat = at;
        lastPat = at;
    }
    if (lastPat >= 0)
        group_ = packets.mid(lastPat);
    else if (!group_.isEmpty())
        group_ += packets;
    if (group_.size() > maxGroup) group_.clear();  // a source without tables: newcomers wait

    dropGone();
    for (Client& client : clients_) {
        if (client.joined) {
            send(client, packets);
        } else if (firstPat >= 0) {
            client.joined = true;
            send(client, packets.mid(firstPat));
        }
    }
    std::vector<QTcpSocket*> tooSlow;
    for (const Client& client : clients_)
        if (client.socket->bytesToWrite() > maxBacklog) tooSlow.push_back(client.socket);
    // Aborted sockets stay in clients_ until the next feed's dropGone finds them disconnected.
    for (QTcpSocket* socket : tooSlow) {
        logLine(QStringLiteral("%1: dropping %2, it does not keep up").arg(title_, socket->peerAddress().toString()));
        socket->abort();
    }
}

void TsBroadcast::send(Client& client, const QByteArray& packets) {
    if (!packets.isEmpty()) client.socket->write(client.icy ? client.icy->wrap(packets) : packets);
}

void TsBroadcast::dropGone() {
    std::erase_if(clients_, [](const Client& client) {
        return !client.socket || client.socket->state() != QAbstractSocket::ConnectedState;
    });
}

}  // namespace lumeq::service
