/*
 * Builds the base address a viewer uses to reach the service.
 */
#include "net/endpoints.h"

namespace lumeq::service {

QString serviceRoot(const Endpoints& endpoints) {
    return QStringLiteral("http://%1:%2").arg(endpoints.host).arg(endpoints.port);
}

}  // namespace lumeq::service
