/*
 * Runs an RTSP server and an ffmpeg process that pushes a test picture and tone to it, so a player
 * can read the stream from loopback. start first launches the server and waits until its source
 * port takes TCP connections. It then launches ffmpeg and polls with a DESCRIBE request until the
 * server answers 200. One deadline covers both waits. Both processes merge their output so a
 * failure can report it, and the destructor kills whatever is still running.
 */
#include "rtsp_stream.h"

#include <QDeadlineTimer>
#include <QTcpSocket>
#include <QThread>
#include <QUdpSocket>

#include <csignal>
#include <sys/prctl.h>

#include "engine_world.h"

namespace lumeq::test {

namespace {

// The first of the UDP ports the server hands out to the streams' RTP and RTCP.
quint16 freeUdpPorts() {
    // Port 0 lets the system pick a free UDP port; clearing the low bit gives an even start for
    // RTP, with RTCP on the odd port above it, e.g. 40001 becomes 40000.
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort() & ~1;
}

// Does nothing for a process that has ended; otherwise waits up to 10 s after the kill so the
// process is reaped.
void stop(QProcess& process) {
    if (process.state() == QProcess::NotRunning) return;
    process.kill();
    process.waitForFinished(10000);
}

}  // namespace

RtspStream::RtspStream() {
    for (QProcess* process : {&server_, &source_}) {
        process->setProcessChannelMode(QProcess::MergedChannels);
        // A test program that dies must leave nothing running.
        process->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    }
}

RtspStream::~RtspStream() {
    stop(source_);
    stop(server_);
}

// Empty name and port 0 until start has set them.
std::string RtspStream::url() const {
    return "rtsp://127.0.0.1:" + std::to_string(playerPort_) + "/" + name_.toStdString();
}

bool RtspStream::start(const QString& name, const QColor& colour, std::chrono::milliseconds wait) {
    name_ = name;
    playerPort_ = freePort();
    const quint16 sourcePort = freePort();
    server_.start("rtsp-server-perl",
                  {"--clientport", QString::number(playerPort_), "--serverport", QString::number(sourcePort),
                   "--client_listen_address", "127.0.0.1", "--source_listen_address", "127.0.0.1",
                   "--rtp_start_port", QString::number(freeUdpPorts())});
    // Time spent waiting for the server shortens the wait for the stream.
    const QDeadlineTimer deadline(wait);
    QTcpSocket probe;
    while (!deadline.hasExpired() && server_.state() != QProcess::NotRunning) {
        probe.connectToHost(QHostAddress::LocalHost, sourcePort);
        // Each try may block for up to a second before the 50 ms pause.
        if (probe.waitForConnected(1000)) break;
        QThread::msleep(50);
    }
    probe.abort();
    // -g 10 at 10 frames a second puts a key frame in every second of picture.
    source_.start("ffmpeg",
                  {"-hide_banner", "-loglevel", "error", "-nostdin", "-re", "-f", "lavfi", "-i",
                   QString("color=c=%1:size=160x120:rate=10").arg(colour.name()), "-re", "-f", "lavfi", "-i",
                   "sine=frequency=440:sample_rate=44100", "-c:v", "libx264", "-preset", "ultrafast", "-tune",
                   "zerolatency", "-g", "10", "-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a", "32k", "-f", "rtsp",
                   QString("rtsp://127.0.0.1:%1/%2").arg(sourcePort).arg(name)});
    while (!deadline.hasExpired()) {
        if (described()) return true;
        // A process that has exited will not start serving, so the loop stops before the deadline.
        if (server_.state() == QProcess::NotRunning || source_.state() == QProcess::NotRunning) break;
        QThread::msleep(100);
    }
    error_ = "no RTSP stream; server: " + QString::fromLocal8Bit(server_.readAll()) +
             " ffmpeg: " + QString::fromLocal8Bit(source_.readAll());
    return false;
}

// The server answers a player's DESCRIBE only once ffmpeg has announced the stream.
bool RtspStream::described() {
    QTcpSocket player;
    player.connectToHost(QHostAddress::LocalHost, playerPort_);
    if (!player.waitForConnected(1000)) return false;
    player.write(QString("DESCRIBE %1 RTSP/1.0\r\nCSeq: 1\r\nAccept: application/sdp\r\n\r\n")
                     .arg(QString::fromStdString(url()))
                     .toLatin1());
    QByteArray answer;
    while (!answer.contains("\r\n") && player.waitForReadyRead(2000)) answer += player.readAll();
    return answer.startsWith("RTSP/1.0 200");
}

}  // namespace lumeq::test
