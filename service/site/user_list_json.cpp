/*
 * Builds the JSON list answer on a SerialWorker, off this object's thread, and caches one result
 * per endpoints for the current ten-minute slot. Each cache entry is valid only within the
 * generation that changed() bumps. answer() serves a cached result when it can. Otherwise it
 * returns a deferred answer whose callback queues the socket in waiting_ and, once ready_, asks
 * makeFor(). makeFor() skips a making identical to the last one asked, and take() runs from the
 * worker's handover. take() drops stale results, stores the new one, answers every waiter for the
 * same endpoints, then starts the next address still waiting.
 */
#include "site/user_list_json.h"

#include <QDateTime>
#include <QTcpSocket>

#include <algorithm>

#include "base/serial_worker.h"

namespace lumeq::service {

namespace {

// Slots are numbered from the epoch: at 1'200'000 seconds slotNow() gives 2000.
constexpr qint64 kSlotSeconds = 600;

qint64 slotNow() {
    return QDateTime::currentSecsSinceEpoch() / kSlotSeconds;
}

// Only host, port and icecastPort decide whether a cached list or a waiter matches.
bool sameEndpoints(const Endpoints& a, const Endpoints& b) {
    return a.host == b.host && a.port == b.port && a.icecastPort == b.icecastPort;
}

}  // namespace

HttpResponse userListResponse(QByteArray json) {
    HttpResponse list = httpResponse(200, "application/json", std::move(json));
    list.headers = {{"Cache-Control", "no-cache"}, {"X-Content-Type-Options", "nosniff"}};
    return list;
}

UserListJson::UserListJson(std::function<ChannelListParts()> parts, QObject* parent)
    : QObject(parent), parts_(std::move(parts)), worker_(new SerialWorker(QStringLiteral("list making"), this)) {}

UserListJson::~UserListJson() = default;

void UserListJson::changed(const Endpoints& endpoints) {
    ready_ = true;
    // The new generation makes take() drop a list still being made from the old parts, and
    // clearing made_ stops old lists from being served.
    ++generation_;
    made_.clear();
    makeFor(endpoints);
}

HttpResponse UserListJson::answer(const Endpoints& endpoints, bool headOnly) {
    // A cached list counts only in its own slot: one made in slot 2000 is passed over at 2001, and
    // the request waits for a new one.
    const auto made = std::find_if(made_.begin(), made_.end(), [&](const Made& m) {
        return sameEndpoints(m.endpoints, endpoints) && m.slot == slotNow();
    });
    if (made != made_.end()) return userListResponse(made->json);
    HttpResponse later;
    later.later = [this, endpoints, headOnly](QTcpSocket* socket) {
        waiting_.push_back({socket, endpoints, headOnly});
        // Before the first changed() the socket only waits: changed() makes the list for its
        // endpoints, and take() then moves on to any other waiting address.
        if (ready_) makeFor(endpoints);
    };
    return later;
}

void UserListJson::stop(int waitMs) {
    worker_->stop(waitMs);
}

void UserListJson::makeFor(const Endpoints& endpoints) {
    const quint64 generation = generation_;
    const qint64 slot = slotNow();
    // Many waiters for one address and slot thus start a single making; a new generation or slot
    // asks again.
    if (asked_ && sameEndpoints(asked_->endpoints, endpoints) && asked_->generation == generation && asked_->slot == slot)
        return;
    asked_ = Asked{endpoints, generation, slot};
    // parts_() runs here on this thread and the worker gets its result by value; slot *
    // kSlotSeconds is the slot's start, slot 2000 giving 1'200'000.
    worker_->run([this, parts = parts_(), endpoints, generation, slot](const std::atomic_bool&) -> SerialWorker::Handover {
        Made made{endpoints, slot, channelListJson(parts, endpoints, slot * kSlotSeconds)};
        // The handover carries the generation the making began in, so take() can tell a stale
        // result.
        return [this, generation, made] { take(generation, made); };
    });
}

void UserListJson::take(quint64 generation, Made made) {
    // Made before the list changed: the making asked for at the change follows.
    if (generation != generation_) return;
    // One cached list per endpoints: the list of an earlier slot is replaced.
    std::erase_if(made_, [&](const Made& m) { return sameEndpoints(m.endpoints, made.endpoints); });
    made_.push_back(made);
    std::erase_if(waiting_, [&](const Waiting& waiting) {
        if (!sameEndpoints(waiting.endpoints, made.endpoints)) return false;
        // A socket that has since gone is null through QPointer; its waiter is still removed.
        if (waiting.socket) {
            const HttpResponse list = userListResponse(made.json);
            waiting.socket->write(responseHead(list, true));
            // A HEAD request gets only the head; the connection is closed after either.
            if (!waiting.headOnly) waiting.socket->write(list.body);
            waiting.socket->disconnectFromHost();
        }
        return true;
    });
    // Those who asked by another address are next.
    if (!waiting_.empty()) makeFor(waiting_.front().endpoints);
}

}  // namespace lumeq::service
