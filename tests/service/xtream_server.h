#pragma once
// A provider's server on loopback for the tests: player_api.php with its two lists and
// xmltv.php, for three users (one whose account works, one expired, one refused), on a thread
// of its own so that callers may block. It keeps every request it got, query and all, and can
// be taken down (every answer a 503) and brought up again. Given a stream, it answers the good
// user's live and timeshift addresses with it, so that a player really plays.
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>

namespace lumeq::service {

class HttpServer;

struct XtreamUser {
    QString username;
    QString password;
};

class XtreamServer {
public:
    static const XtreamUser good;
    static const XtreamUser expired;
    static const XtreamUser refused;

    XtreamServer();
    ~XtreamServer();

    // "http://127.0.0.1:<port>"; empty when the port could not be had.
    QString address() const { return address_; }
    // The requests' targets as they came, percent-encoded.
    QStringList requests() const;
    void setDown(bool down) { down_ = down; }
    // MPEG-TS bytes for /live/U/P/ID.ts and /timeshift/U/P/<minutes>/<start>/ID.ts.
    void setStream(const QByteArray& stream);

private:
    QThread thread_;
    QObject inThread_;
    HttpServer* server_ = nullptr;
    QString address_;
    mutable QMutex mutex_;
    QStringList requests_;
    QByteArray stream_;
    std::atomic_bool down_ = false;
};

}  // namespace lumeq::service
