#pragma once
// The relay for streams that want request headers (a user agent, a referrer): /relay/<id>
// fetches the entry's stream with its headers and passes it on; the addresses its HLS playlists
// name come back as /relay/<id>/<signature>/<name>?u=<address>. The signature is an HMAC of the
// id and the address under a key made anew each run, so the relay fetches only what a user's
// playlist named or what a playlist fetched from there named: it is not an open proxy. Nor does
// it go into the user's network or onto this machine's ports unless the entry's own address
// is there (see checked_network.h), and it passes on the types of streams only (see
// relay_content.h).
#include <QByteArray>
#include <QObject>
#include <QUrl>

#include "net/http_server.h"

namespace lumeq::service {

class CheckedNetwork;
class UserChannels;

class StreamRelay : public QObject {
    Q_OBJECT
public:
    StreamRelay(const UserChannels& channels, CheckedNetwork& network, QObject* parent = nullptr);

    // Answers a request whose path starts with "/relay/".
    HttpResponse answer(const HttpRequest& request);
    // The relay's own path for an address that a relayed playlist of that channel named.
    QString derivedPath(const QString& id, const QUrl& address) const;
    // The relay's path for the channel itself.
    static QString channelPath(const QString& id);

    static constexpr int transferTimeoutMs = 15000;

private:
    QByteArray signature(const QString& id, const QUrl& address) const;

    const UserChannels& channels_;
    CheckedNetwork& network_;
    const QByteArray key_;
};

}  // namespace lumeq::service
