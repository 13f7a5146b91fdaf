#pragma once
// Hands one live MPEG-TS to every listening client, in whole 188-byte packets. The source
// sends its tables (PAT) only in front of key frames, so a stream that starts at a PAT
// decodes from its first packet: a new client first gets the picture group under way from its
// PAT on, then everything live. A client that cannot keep up is dropped instead of holding
// data without bound.
#include <QObject>
#include <QPointer>

#include <optional>
#include <vector>

#include "net/icy.h"

class QTcpSocket;

namespace lumeq::service {

class TsBroadcast : public QObject {
    Q_OBJECT
public:
    explicit TsBroadcast(QString title, QObject* parent = nullptr);
    // The channel goes off the air: its viewers' connections end rather than hang silent.
    ~TsBroadcast() override;

    // icy: interleave the title as ICY metadata every icyInterval bytes.
    void addClient(QTcpSocket* socket, bool icy);
    // The stream as it comes, cut anywhere.
    void feed(const QByteArray& data);
    // A new stream begins (the source was started again): forget the old one's pieces.
    void restartStream();
    int clientCount() const;

    static constexpr qsizetype packetSize = 188;
    static constexpr qsizetype icyInterval = 8192;
    static constexpr qint64 maxBacklog = 8 * 1024 * 1024;
    static constexpr qsizetype maxGroup = 4 * 1024 * 1024;

private:
    struct Client {
        QPointer<QTcpSocket> socket;
        std::optional<IcyInterleaver> icy;
        bool joined = false;
    };

    void send(Client& client, const QByteArray& packets);
    void dropGone();

    QString title_;
    std::vector<Client> clients_;
    QByteArray partial_;  // the start of a packet whose end has not come yet
    QByteArray group_;    // from the last PAT on
};

}  // namespace lumeq::service
