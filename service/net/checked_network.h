#pragma once
// The service's requests for what playlists name (streams and their pieces, logos, the
// playlists and guides themselves), made so that they go only where the address the user or
// the playlist named (the anchor) allows, see address_range.h. Each hop's host is resolved,
// the address checked and the connection made to that very address, the name kept for the
// Host header and, over https, for the certificate and SNI: a second DNS answer cannot slip
// in between the check and the connection. Redirects are followed by hand, each hop checked
// the same way.
#include <QHostAddress>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QUrl>

#include <functional>

class QNetworkReply;

namespace lumeq::service {

// Looks a host name up and calls done with its addresses (none when it has none), later, from
// the event loop, unless context is gone by then. An address written out is its own answer.
using HostResolver =
    std::function<void(const QString& host, QObject* context, std::function<void(const QList<QHostAddress>&)> done)>;

// The system's resolver, through QHostInfo.
HostResolver systemResolver();

class CheckedFetch;

class CheckedNetwork : public QObject {
    Q_OBJECT
public:
    struct Request {
        QUrl address;  // what to fetch, http or https
        QUrl anchor;   // where the user or the playlist pointed; the ranges of its addresses are allowed
        QList<QPair<QByteArray, QByteArray>> headers;  // sent on every hop
        int stallMs = 30000;  // a hop that brings nothing for that long is given up
        // The answer's read buffer, bounded from the first byte on so that a reader who stops
        // holds the download back; 0 leaves it unbounded.
        qint64 readBufferSize = 0;
    };

    explicit CheckedNetwork(HostResolver resolver = systemResolver(), QObject* parent = nullptr);

    // Starts a GET that belongs to parent.
    CheckedFetch* get(const Request& request, QObject* parent);

    static constexpr int maxRedirects = 5;

private:
    friend class CheckedFetch;

    QNetworkAccessManager manager_;
    HostResolver resolver_;
};

// One GET under way: its hops, then the answer of the last one.
class CheckedFetch : public QObject {
    Q_OBJECT
public:
    enum class Refusal {
        Address,    // the hop's host is where the anchor does not allow
        NoAddress,  // the hop's host has no address
        Redirects,  // more than CheckedNetwork::maxRedirects
        Scheme,     // a redirect to neither http nor https, or from https to http
    };

    ~CheckedFetch() override;

    // The address of the hop under way as named (not the address connected to): what the
    // answer's relative addresses are resolved against.
    QUrl url() const { return url_; }

    // Ends the fetch at once: nothing more is emitted, by it or by the answer's reply.
    void abort();

signals:
    // The answer of the last hop, one that is not a redirect: its head is in, or it failed
    // before one came (then it is finished already). Its data and its end follow on the
    // reply, which belongs to this fetch.
    void answered(QNetworkReply* reply);
    // No request went out for the hop: why, in a line for a log or an error answer, without
    // the address's query (it may hold credentials). It is logged already.
    void refused(CheckedFetch::Refusal refusal, const QString& why);

private:
    friend class CheckedNetwork;
    CheckedFetch(CheckedNetwork& network, CheckedNetwork::Request request, QObject* parent);

    void resolve(const QString& host, std::function<void(const QList<QHostAddress>&)> then);
    void hop(const QUrl& address);
    void connectTo(const QHostAddress& address);
    void headIn();
    void refuse(Refusal refusal, const QString& why);

    QPointer<CheckedNetwork> network_;
    CheckedNetwork::Request request_;
    QList<QHostAddress> anchor_;
    QUrl url_;
    int redirects_ = 0;
    QPointer<QNetworkReply> reply_;
    bool ended_ = false;
};

}  // namespace lumeq::service
