#pragma once
// The real channel service on the ports the program is built to ask (its service host's port,
// its maker site's, and the one after the service's for icecast).
#include <QProcessEnvironment>

#include <functional>
#include <memory>

#include "running_service.h"

namespace lumeq::test {

service::ServicePorts programsPorts();

// Waits for the ports (another run of the service may hold them for a while on a shared
// machine), starts the service in the environment and waits until it is ready; nullptr if that
// does not happen within minutes.
std::unique_ptr<service::RunningService> serviceOnTheProgramsPorts(
    const std::function<bool(service::RunningService&)>& ready,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

}  // namespace lumeq::test
