#pragma once
// A radio station on loopback: icecast2 with a configuration of the test's own
// (run as the account "nobody" when the test runs as root, which icecast2
// refuses), fed an endless MP3 tone by ffmpeg. Its song title is set through
// icecast's admin call, as a station's playout does. Both stop with this object.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <string>

namespace lumeq::test {

class IcecastStation {
public:
    IcecastStation();
    ~IcecastStation();
    IcecastStation(const IcecastStation&) = delete;
    IcecastStation& operator=(const IcecastStation&) = delete;

    // Returns once the station is on air under `name` with `title` as its song,
    // or false (with the reason in error()) when that has not happened within `wait`.
    bool start(const QString& name, const QString& title, std::chrono::milliseconds wait);
    std::string url() const;
    // True when icecast took the title.
    bool setTitle(const QString& title);
    const QString& error() const { return error_; }

private:
    QTemporaryDir dir_;
    QProcess server_;
    QProcess source_;
    quint16 port_ = 0;
    QString error_;
};

}  // namespace lumeq::test
