#pragma once
// The user's list as the page fetches it (/livetv/list1.json), made on a thread of its own: a
// list of ten thousand channels takes a good part of a second to put into JSON, one of fifty
// thousand several seconds, and the service answers meanwhile. What was made is kept until the
// list changes, per address the list was asked by and per ten-minute slot of the guide (the page
// picks now and next by its own clock from the programmes sent, so those of a slot serve all of
// it). Whoever asks before the list they are to get is made is answered once it is.
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>
#include <vector>

#include "builtin/stream_addresses.h"
#include "net/http_server.h"
#include "site/channel_list_json.h"

class QTcpSocket;

namespace lumeq::service {

class SerialWorker;

class UserListJson : public QObject {
    Q_OBJECT
public:
    // parts: what the list is made of now, called on this object's thread; the making thread
    // gets the copy (see ChannelListParts).
    explicit UserListJson(std::function<ChannelListParts()> parts, QObject* parent = nullptr);
    ~UserListJson() override;

    // The list changed (and, the first time, is there to be made at all): made anew, at once for
    // these endpoints, the player's own address.
    void changed(const Endpoints& endpoints);
    // True once changed() has come: before it, the playlists have not been read.
    bool ready() const { return ready_; }
    // The list for these endpoints: at once when it is made, else an answer that comes once it is.
    HttpResponse answer(const Endpoints& endpoints, bool headOnly);
    // Ends the making under way, waiting for it at most waitMs; nothing is made after this.
    void stop(int waitMs);

private:
    struct Made {
        Endpoints endpoints;
        qint64 slot;
        QByteArray json;
    };
    struct Waiting {
        QPointer<QTcpSocket> socket;
        Endpoints endpoints;
        bool headOnly;
    };

    struct Asked {
        Endpoints endpoints;
        quint64 generation;
        qint64 slot;
    };

    // Asks for the list for these endpoints unless that is what the making asked last (which
    // runs last) makes.
    void makeFor(const Endpoints& endpoints);
    void take(quint64 generation, Made made);

    std::function<ChannelListParts()> parts_;
    SerialWorker* worker_;
    bool ready_ = false;
    quint64 generation_ = 0;     // one more at every change: what was made before is of no use
    std::vector<Made> made_;     // of this generation, one per address
    std::vector<Waiting> waiting_;
    std::optional<Asked> asked_;
};

// The list as an answer, with the headers it always has.
HttpResponse userListResponse(QByteArray json);

}  // namespace lumeq::service
