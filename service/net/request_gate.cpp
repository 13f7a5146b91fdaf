#include "net/request_gate.h"

#include <algorithm>

namespace lumeq::service {

namespace {

const QByteArray text = "text/plain; charset=utf-8";

// One Host header or none: with two, the one checked and the one a page's links are made from
// might not be the same.
qsizetype hostHeaders(const HttpRequest& request) {
    return std::count_if(request.headers.begin(), request.headers.end(),
                         [](const auto& header) { return header.first == "host"; });
}

bool changesState(const HttpRequest& request) {
    return request.method != "GET" && request.method != "HEAD";
}

// "application/json", with parameters or without ("; charset=utf-8"), in any case.
bool isJson(const QByteArray& contentType) {
    return contentType.split(';').constFirst().trimmed().toLower() == "application/json";
}

}  // namespace

std::optional<HttpResponse> refusal(const HttpRequest& request, const OwnNames& names) {
    const QByteArray host = request.header("host");
    if (hostHeaders(request) > 1 || (!host.isEmpty() && !names.isOwnHost(host)))
        return httpResponse(421, text, "Not a name of this service\n");
    if (request.method != "GET" && request.method != "HEAD" && request.method != "POST")
        return httpResponse(405, text, "Only GET, HEAD and POST\n");
    if (!changesState(request)) return std::nullopt;
    const QByteArray origin = request.header("origin");
    if (!origin.isEmpty() && !names.isOwnOrigin(origin))
        return httpResponse(403, text, "Changes come only from the service's own pages\n");
    if (!isJson(request.header("content-type")))
        return httpResponse(415, text, "Content-Type: application/json only\n");
    return std::nullopt;
}

}  // namespace lumeq::service
