/*
 * Starts the real channel service on the ports the program under test is built to reach, and
 * retries while another run still holds them. programsPorts takes the web and maker ports from the
 * program's own addresses and puts icecast two above the web port, so a web port of 8080 gives
 * 8082. serviceOnTheProgramsPorts probes the ports, starts the service, asks the caller's
 * predicate whether it is ready, and loops under one five-minute deadline.
 */
#include "programs_service.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QUrl>

#include <iostream>

#include "support/x11_tools.h"
#include "ui/addresses.h"

namespace lumeq::test {

using service::RunningService;
using service::ServicePorts;

ServicePorts programsPorts() {
    const auto web = quint16(QUrl(serviceHost()).port());
    return {web, quint16(QUrl(makerSite()).port()), quint16(web + 2)};
}

namespace {

bool portsFree(const ServicePorts& ports) {
    for (const quint16 port : {ports.web, ports.maker, ports.icecast}) {
        // Each probe stops listening when it goes out of scope at the end of its turn, so a free
        // port is free again for the service; one port that cannot be bound makes the whole set
        // count as taken.
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost, port)) return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<RunningService> serviceOnTheProgramsPorts(const std::function<bool(RunningService&)>& ready,
                                                          const QProcessEnvironment& environment) {
    const ServicePorts ports = programsPorts();
    const QDeadlineTimer deadline(std::chrono::minutes(5));
    for (;;) {
        // Each wait gets only what is left of the five minutes, so retries never stretch the
        // total.
        if (!waitUntil([&] { return portsFree(ports); }, std::chrono::milliseconds(deadline.remainingTime())))
            return nullptr;
        auto service = std::make_unique<RunningService>(QStringList{}, ports, environment);
        if (ready(*service)) return service;
        std::cerr << service->log().toStdString();
        // Only a start that lost its port after the probe is retried; any other failure ends the
        // search at once.
        if (!service->log().contains(QStringLiteral("cannot listen")) || deadline.hasExpired()) return nullptr;
    }
}

}  // namespace lumeq::test
