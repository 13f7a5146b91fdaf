#pragma once
// A station's source connection to its icecast2 mount: the MP3 that ffmpeg writes goes on to
// icecast2 from here, in blocks of four of icecast2's own 1,400-byte buffers.
//
// Why blocks: icecast2 moves a new listener one step (taken in, headers, start found, burst
// sent) each time a whole 1,400-byte buffer comes in from the source. Frame by frame, as
// ffmpeg sends on its own, that is every 35 ms at 320 kbit/s, so a listener waited about
// four of them for its first byte. Four buffers at once let it take all four steps together.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <QTimer>

namespace lumeq::service {

struct IcecastMount {
    quint16 port = 0;
    QString path;  // as on the wire: "/Radyo%20Lumeq.mp3"
    QString sourcePassword;
    QString name;
    QString description;
};

class IcecastSource : public QObject {
    Q_OBJECT
public:
    static constexpr int kBlockBytes = 4 * 1400;

    explicit IcecastSource(IcecastMount mount, QObject* parent = nullptr);
    ~IcecastSource() override;

    // (Re)connects as the mount's source; what was fed and not sent is dropped.
    void open();
    // Sends what makes whole blocks once icecast2 took the source and keeps the rest; before
    // that, drops it: the stream is live, and icecast2 would refuse it anyway.
    void feed(const QByteArray& mp3);

signals:
    // icecast2 took the source: the mount exists from now on.
    void opened();

private:
    void sendRequest();
    void readAnswer();
    void sendBlocks();
    void lost();

    IcecastMount mount_;
    QTcpSocket socket_;
    QTimer retry_;
    QByteArray answer_;
    QByteArray pending_;
    bool taken_ = false;
};

}  // namespace lumeq::service
