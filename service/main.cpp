// lumeq-channel-service: the pages and the live channels of Lumeq Live Tv, on 127.0.0.1.
#include <QCoreApplication>

#include <cstdio>

#include "base/log.h"
#include "base/options.h"
#include "base/signal_watcher.h"
#include "channel_service.h"

namespace lumeq::service {

namespace {

int failWith(const QString& message) {
    std::fprintf(stderr, "lumeq-channel-service: %s\n", message.toUtf8().constData());
    return 1;
}

}  // namespace

}  // namespace lumeq::service

int main(int argc, char** argv) {
    using namespace lumeq::service;
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lumeq-channel-service"));

    const auto options = parseOptions(QCoreApplication::arguments());
    if (const auto* stop = std::get_if<CommandLineStop>(&options)) {
        std::fprintf(stop->exitCode == 0 ? stdout : stderr, "%s\n", stop->text.toUtf8().constData());
        return stop->exitCode;
    }
    // Watch for SIGTERM before any child exists, so that none is left behind by an early stop.
    // The helpers are needed only while the built-in channels are offered: the service says so
    // when it comes to that.
    SignalWatcher signalWatcher;
    ChannelService service(std::get<ServiceOptions>(options), findTools());
    QString error;
    if (!service.start(&error)) return failWith(error);

    int exitCode = 0;
    QObject::connect(&service, &ChannelService::failed, &app, [&](const QString& message) {
        failWith(message);
        exitCode = 1;
        app.quit();
    });
    QObject::connect(&signalWatcher, &SignalWatcher::stopRequested, &app, [&](int signalNumber) {
        logLine(QStringLiteral("stopping (signal %1)").arg(signalNumber));
        app.quit();
    });
    app.exec();
    service.stop();
    logLine(QStringLiteral("stopped"));
    return exitCode;
}
