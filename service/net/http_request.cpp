/*
 * Looks up a header by exact lower-case name; the first match wins, and none gives an empty array.
 */
#include "net/http_request.h"

namespace lumeq::service {

QByteArray HttpRequest::header(const QByteArray& lowerName) const {
    for (const auto& [name, value] : headers)
        if (name == lowerName) return value;
    return {};
}

}  // namespace lumeq::service
