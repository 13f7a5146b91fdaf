#pragma once
// A channel picked in the browser (the guide page) reaching the player: the pick is posted to
// the service, which tells the list pages that listen (server-sent events on /livetv/events),
// and a list page opens it as a click in it would, so that the player plays it.
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <vector>

#include "builtin/stream_addresses.h"
#include "net/http_server.h"
#include "playlists/user_channels.h"

class QTcpSocket;

namespace lumeq::service {

class Picks : public QObject {
    Q_OBJECT
public:
    // A few list pages (the player's pane, a window or two); more is someone holding connections.
    static constexpr size_t kMostListeners = 8;

    explicit Picks(QObject* parent = nullptr);

    // GET /livetv/events: a stream of "data: <what>" events, one per pick, each a channel link's
    // path and query for the page to put after its own address, or a built-in channel's id for
    // the page to find in its list. 403 when the request names an Origin other than its Host's,
    // 503 when kMostListeners listen already.
    HttpResponse listen(const HttpRequest& request);
    // POST /livetv/pick {"link": "<link>"}: the link as the list gives it, the service's own
    // root (as the page was asked by) and the canonical path of a channel of the lists, live or
    // with "?utc=<start>&end=<end>"; or, while the list holds the built-in channels, one of their
    // stream addresses exactly. 400 for anything else; else the listeners are told.
    HttpResponse pick(const HttpRequest& request, const UserChannels& channels, bool builtinListed,
                      const Endpoints& endpoints);

    size_t listeners();

private:
    void tell(const QByteArray& event);

    std::vector<QPointer<QTcpSocket>> listeners_;
    QTimer keepAlive_;
};

}  // namespace lumeq::service
