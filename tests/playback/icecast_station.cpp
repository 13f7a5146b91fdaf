/*
 * Runs a loopback icecast2 server from a generated configuration and an ffmpeg process that
 * streams a 440 Hz sine tone as MP3 to its single mount, then sets the mount's song title through
 * the admin metadata call. start() picks the port, writes the configuration into the temporary
 * directory, and launches both processes. It then polls setTitle() until icecast accepts the
 * title, restarting ffmpeg whenever it has exited. url() and setTitle() reuse the port chosen by
 * start(), so they only address the station after start() has run. The destructor kills the source
 * before the server.
 */
#include "icecast_station.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThread>
#include <QUrlQuery>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

#include "engine_world.h"

namespace lumeq::test {

namespace {

const QString kMount = "/radyo.mp3";
const QString kSourcePassword = "kaynak";
const QString kAdminPassword = "yonetici";

QByteArray config(quint16 port) {
    // Empty when not running as root, so the %5 placeholder adds nothing to the file.
    const QString owner = geteuid() == 0 ? "  <security><chroot>0</chroot><changeowner><user>nobody</user>"
                                           "<group>nogroup</group></changeowner></security>\n"
                                         : "";
    // The chained arg() calls fill %1 and %2 with the passwords, %3 with the port and %4 and %5
    // with the mount and owner block; with port 8000 the socket reads <port>8000</port>.
    return QString("<icecast>\n"
                   "  <hostname>127.0.0.1</hostname>\n"
                   "  <limits><clients>10</clients><sources>1</sources></limits>\n"
                   "  <authentication><source-password>%1</source-password><admin-user>admin</admin-user>"
                   "<admin-password>%2</admin-password></authentication>\n"
                   "  <listen-socket><port>%3</port><bind-address>127.0.0.1</bind-address></listen-socket>\n"
                   "  <mount type=\"normal\"><mount-name>%4</mount-name><charset>UTF-8</charset></mount>\n"
                   "  <paths><basedir>/usr/share/icecast2</basedir><logdir>/tmp</logdir>"
                   "<webroot>/usr/share/icecast2/web</webroot><adminroot>/usr/share/icecast2/admin</adminroot>"
                   "</paths>\n"
                   "  <logging><accesslog>-</accesslog><errorlog>-</errorlog><loglevel>2</loglevel></logging>\n"
                   "%5"
                   "</icecast>\n")
        .arg(kSourcePassword, kAdminPassword)
        .arg(port)
        .arg(kMount, owner)
        .toUtf8();
}

// A process that never started or already exited is left alone; otherwise it is killed outright
// and reaped, waiting at most 10 s.
void stop(QProcess& process) {
    if (process.state() == QProcess::NotRunning) return;
    process.kill();
    process.waitForFinished(10000);
}

}  // namespace

IcecastStation::IcecastStation() {
    // Merged channels let start() report stdout and stderr together in error_.
    for (QProcess* process : {&server_, &source_}) {
        process->setProcessChannelMode(QProcess::MergedChannels);
        // A test program that dies must leave nothing running.
        process->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    }
}

IcecastStation::~IcecastStation() {
    stop(source_);
    stop(server_);
}

std::string IcecastStation::url() const {
    return "http://127.0.0.1:" + std::to_string(port_) + kMount.toStdString();
}

bool IcecastStation::start(const QString& name, const QString& title, std::chrono::milliseconds wait) {
    // The port is chosen first so that the file, the ffmpeg address, url() and setTitle() all use
    // the same one.
    port_ = freePort();
    QFile file(dir_.filePath("icecast.xml"));
    if (!file.open(QIODevice::WriteOnly) || file.write(config(port_)) < 0) {
        error_ = "cannot write " + file.fileName();
        return false;
    }
    file.close();
    server_.start("icecast2", {"-c", file.fileName()});
    source_.start("ffmpeg", {"-hide_banner", "-loglevel", "error", "-nostdin", "-re", "-f", "lavfi", "-i",
                             "sine=frequency=440:sample_rate=44100", "-c:a", "libmp3lame", "-b:a", "64k",
                             "-content_type", "audio/mpeg", "-ice_name", name, "-f", "mp3",
                             // ffmpeg gives up when icecast2 does not listen yet: it is started again below.
                             QString("icecast://source:%1@127.0.0.1:%2%3").arg(kSourcePassword).arg(port_).arg(kMount)});
    const QDeadlineTimer deadline(wait);
    // The mount takes a title once the source is connected.
    while (!deadline.hasExpired()) {
        if (setTitle(title)) return true;
        // A dead server cannot come back, so the loop stops early and reports its output.
        if (server_.state() == QProcess::NotRunning) break;
        // start() without arguments reruns the same program and arguments.
        if (source_.state() == QProcess::NotRunning) source_.start();
        QThread::msleep(200);
    }
    error_ = "the station did not go on air; icecast2: " + QString::fromLocal8Bit(server_.readAll()) +
             " ffmpeg: " + QString::fromLocal8Bit(source_.readAll());
    return false;
}

bool IcecastStation::setTitle(const QString& title) {
    QUrlQuery query;
    query.addQueryItem("mount", kMount);
    query.addQueryItem("mode", "updinfo");
    query.addQueryItem("song", QString::fromLatin1(QUrl::toPercentEncoding(title)));
    query.addQueryItem("charset", "UTF-8");
    QUrl address(QString("http://127.0.0.1:%1/admin/metadata").arg(port_));
    address.setQuery(query);
    QNetworkRequest request(address);
    // The user name matches admin-user in the configuration.
    request.setRawHeader("Authorization", "Basic " + ("admin:" + kAdminPassword).toUtf8().toBase64());
    QNetworkAccessManager network;
    QNetworkReply* reply = network.get(request);
    const bool answered = waitUntil([reply] { return reply->isFinished(); }, std::chrono::seconds(10));
    // A timeout or any answer without icecast's success marker counts as refused.
    const bool taken = answered && reply->readAll().contains("<return>1</return>");
    // The reply is freed before its manager goes out of scope at return.
    delete reply;
    return taken;
}

}  // namespace lumeq::test
