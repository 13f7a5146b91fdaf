#pragma once
// One client of the relay: the upstream answer passed on to its socket. An HLS playlist is read
// whole and its addresses rewritten; anything else (segments, a live stream) flows through as it
// comes, no faster than the client takes it: the reply's own buffer is bounded, so a slow
// client slows the download instead of filling memory.
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>

class QNetworkReply;
class QTcpSocket;

namespace lumeq::service {

class CheckedFetch;

class RelayTransfer : public QObject {
    Q_OBJECT
public:
    // Lives as long as the client's socket, and the fetch with it. relayed: the relay's address
    // of a URL a playlist names.
    RelayTransfer(CheckedFetch* fetch, QTcpSocket* client, bool headOnly, std::function<QString(const QUrl&)> relayed);

    static constexpr qint64 maxPlaylistBytes = 4 * 1024 * 1024;
    static constexpr qint64 clientBacklog = 1024 * 1024;
    static constexpr qint64 replyBuffer = 1024 * 1024;  // the upstream reply's, set when it is asked for

private:
    enum class Stage { Waiting, Playlist, Passing, Done };

    void take(QNetworkReply* reply);
    void upstreamData();
    void upstreamFinished();
    bool upstreamFailed() const;
    void startPassing();
    void pump();
    void answer(int status, const QByteArray& contentType, const QByteArray& body);
    void fail(const QString& why);

    CheckedFetch* fetch_;
    QPointer<QNetworkReply> reply_;
    QPointer<QTcpSocket> client_;
    bool headOnly_;
    std::function<QString(const QUrl&)> relayed_;
    Stage stage_ = Stage::Waiting;
    QByteArray playlist_;
};

}  // namespace lumeq::service
