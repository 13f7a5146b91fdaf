/*
 * Answers every relay path in three steps: it finds the user's channel and refuses it unless it is
 * playable and wants request headers, picks the upstream address (the entry's own, an archived
 * programme's, or a signed address a relayed playlist named), and then hands the client socket to
 * a RelayTransfer once the reply is sent later. derivedPath and answer must sign the same bytes
 * (the id, a newline, the address's encoded form), or no derived path would ever pass the check.
 */
#include "relay/stream_relay.h"

#include <QDateTime>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QUrlQuery>

#include "net/checked_network.h"
#include "playlists/channel_archive.h"
#include "playlists/user_channels.h"
#include "relay/relay_content.h"
#include "relay/relay_transfer.h"

namespace lumeq::service {

namespace {

// The key is 32 bytes from the system generator, filled as eight quint32 words, and is made once
// per StreamRelay, so paths signed by another instance do not match.
QByteArray randomKey() {
    QByteArray key(32, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(key.data()), key.size() / 4);
    return key;
}

// Compares in a time that does not tell how much of a guess was right.
bool sameBytes(const QByteArray& a, const QByteArray& b) {
    // Unequal lengths return at once; for equal lengths every byte is visited and the differences
    // are ORed together, so the loop takes as long whatever byte differs first.
    if (a.size() != b.size()) return false;
    char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i) difference |= char(a[i] ^ b[i]);
    return difference == 0;
}

HttpResponse refused(int status, const QByteArray& why) {
    HttpResponse response = httpResponse(status, "text/plain; charset=utf-8", why + '\n');
    guardRelayAnswer(response);
    return response;
}

}  // namespace

StreamRelay::StreamRelay(const UserChannels& channels, CheckedNetwork& network, QObject* parent)
    : QObject(parent), channels_(channels), network_(network), key_(randomKey()) {}

QString StreamRelay::channelPath(const QString& id) {
    return QStringLiteral("/relay/") + id;
}

// The HMAC-SHA256 gives 64 hex characters; only the first 32 are kept, and the same cut is
// compared in answer.
QByteArray StreamRelay::signature(const QString& id, const QUrl& address) const {
    return QMessageAuthenticationCode::hash(id.toUtf8() + '\n' + address.toEncoded(), key_, QCryptographicHash::Sha256)
        .toHex()
        .left(32);
}

QString StreamRelay::derivedPath(const QString& id, const QUrl& address) const {
    const QString name = address.fileName().isEmpty() ? QStringLiteral("stream") : address.fileName();
    return channelPath(id) + QLatin1Char('/') + QString::fromLatin1(signature(id, address)) + QLatin1Char('/') +
           QString::fromLatin1(QUrl::toPercentEncoding(name)) + QStringLiteral("?u=") +
           QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(address.toEncoded())));
}

HttpResponse StreamRelay::answer(const HttpRequest& request) {
    // "/relay/<id>" or "/relay/<id>/<signature>/<name>"
    const QStringList parts = request.path.split(QLatin1Char('/'));
    // "/relay/abc" splits into "", "relay", "abc" (three parts) and a derived path into five; a
    // trailing slash gives four and is refused.
    if (parts.size() != 3 && parts.size() != 5) return refused(404, "No such relay address");
    const QString id = parts[2];
    const PlaylistEntry* entry = channels_.find(id);
    if (!entry || !entry->playable) return refused(404, "No such channel");
    // The player goes straight to such a stream: a relay for it would only be one more way in.
    if (!wantsRequestHeaders(*entry)) return refused(404, "This channel is played from its own address");

    QUrl address(entry->address);
    // "/relay/<id>?utc=…&end=…": the programme in the channel's archive, while the archive holds it.
    if (const std::optional<ArchiveAsk> ask = archiveAskOf(request.target); ask && parts.size() == 3) {
        address = QUrl(archiveAddress(*entry, *ask, QDateTime::currentSecsSinceEpoch()));
        if (address.isEmpty()) return refused(404, "No such programme in the channel's archive");
    }
    if (parts.size() == 5) {
        // With no "?", the query read is empty, so "u" is empty and the address is not valid,
        // which gives 403.
        const qsizetype query = request.target.indexOf('?');
        address = QUrl::fromEncoded(
            QUrlQuery(QString::fromLatin1(request.target.mid(query < 0 ? request.target.size() : query + 1)))
                .queryItemValue(QStringLiteral("u"), QUrl::FullyDecoded)
                .toUtf8());
        if (!address.isValid() || !sameBytes(parts[3].toLatin1(), signature(id, address)))
            return refused(403, "This address was not named by a playlist");
    }

    // Each upstream fetch, derived or not, carries the entry's own address beside the one fetched,
    // the timeout, and the reply buffer bound that RelayTransfer relies on.
    CheckedNetwork::Request upstream{address, QUrl(entry->address), {}, transferTimeoutMs, RelayTransfer::replyBuffer};
    if (!entry->userAgent.isEmpty()) upstream.headers.append({"User-Agent", entry->userAgent.toUtf8()});
    if (!entry->referrer.isEmpty()) upstream.headers.append({"Referer", entry->referrer.toUtf8()});
    const bool headOnly = request.method == "HEAD";
    HttpResponse response;
    // The lambda holds a copy of the request, so it outlives this call; the transfer's relayed
    // callback calls derivedPath on this, so the StreamRelay must outlive every transfer.
    response.later = [this, upstream, headOnly, id](QTcpSocket* client) {
        new RelayTransfer(network_.get(upstream, nullptr), client, headOnly,
                          [this, id](const QUrl& named) { return derivedPath(id, named); });
    };
    return response;
}

}  // namespace lumeq::service
