#pragma once
// A live RTSP stream on loopback: rtsp-server-perl (from Debian) serves what a
// running ffmpeg pushes to it, a plain colour with a tone, sending RTP to
// players over UDP only. Both stop with this object.
#include <QColor>
#include <QProcess>
#include <QString>

#include <chrono>
#include <string>

namespace lumeq::test {

class RtspStream {
public:
    RtspStream();
    ~RtspStream();
    RtspStream(const RtspStream&) = delete;
    RtspStream& operator=(const RtspStream&) = delete;

    // Returns once the server describes rtsp://127.0.0.1:<port>/<name>, or false
    // (with the reason in error()) when that has not happened within `wait`.
    bool start(const QString& name, const QColor& colour, std::chrono::milliseconds wait);
    std::string url() const;
    const QString& error() const { return error_; }

private:
    bool described();

    QProcess server_;
    QProcess source_;
    quint16 playerPort_ = 0;
    QString name_;
    QString error_;
};

}  // namespace lumeq::test
