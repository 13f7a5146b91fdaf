#include "soak_channels.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTcpServer>

#include <chrono>

namespace lumeq::test {

namespace {

bool writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Random bytes that claim to be MPEG-TS; the same bytes on every run.
QByteArray noise() {
    QRandomGenerator generator(5);
    QByteArray bytes(64 * 1024, Qt::Uninitialized);
    for (char& b : bytes) b = static_cast<char>(generator.bounded(256));
    return bytes;
}

// A port on 127.0.0.1 that nothing listens on: it was free a moment ago and is closed again.
quint16 closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

}  // namespace

SoakChannels::SoakChannels() {
    using namespace std::chrono_literals;
    const bool made = first_.startLiveHls("kanal1", QColor(0xc0, 0x30, 0x30), 120s) &&
                      second_.startLiveHls("kanal2", QColor(0x30, 0x30, 0xc0), 120s) &&
                      first_.makeClip("belgesel.ts", Clip{60, QColor(0x20, 0xc0, 0x40), "Belgesel"}) &&
                      writeFile(first_.pathOf("sayfa.html"), "<!doctype html><title>Kanal</title><p>Kanal yok</p>") &&
                      writeFile(first_.pathOf("bozuk.ts"), noise());
    if (!made) {
        error_ = first_.error() + second_.error();
        if (error_.isEmpty()) error_ = "could not write the failing files";
        return;
    }
    firstServer_ = std::make_unique<LoopbackHttpServer>(first_.root());
    secondServer_ = std::make_unique<LoopbackHttpServer>(second_.root());
    // Servers at fault: one that takes the request and never answers (the engine gives
    // up after its network timeout), one that hangs up at once.
    firstServer_->setHook([](const QString& path) -> std::optional<HttpReply> {
        if (path == "/sessiz/index.m3u8") return HttpReply{.fault = HttpReply::Fault::Silence};
        if (path == "/kapanan/index.m3u8") return HttpReply{.fault = HttpReply::Fault::HangUp};
        return std::nullopt;
    });
    const LoopbackHttpServer& a = *firstServer_;
    addresses_ = {
        {"live HLS 1", a.url("kanal1/index.m3u8"), true},
        {"live HLS 2", secondServer_->url("kanal2/index.m3u8"), true},
        {"MPEG-TS over HTTP", a.url("belgesel.ts"), true},
        {"refused port", "http://127.0.0.1:" + std::to_string(closedPort()) + "/kanal/index.m3u8", false},
        {"404", a.url("yok/index.m3u8"), false},
        {"silent server", a.url("sessiz/index.m3u8"), false},
        {"server hanging up", a.url("kapanan/index.m3u8"), false},
        {"web page", a.url("sayfa.html"), false},
        {"noise", a.url("bozuk.ts"), false},
        {"local file", "file:///etc/hostname", false},
        {"empty", "", false},
    };
}

}  // namespace lumeq::test
