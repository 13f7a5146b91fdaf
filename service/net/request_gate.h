#pragma once
// What every request must be before any route sees it, so that no route can forget it: asked
// by one of the port's own names, with a method the service knows, and, when it would change
// something, sent the way only the service's own pages can send it.
#include <optional>

#include "net/http_server.h"
#include "net/own_names.h"

namespace lumeq::service {

// The answer to a request that no route may see, or nothing when it may go on:
// - 421 when its Host is not one of the port's names, or it has two;
// - 405 for a method other than GET, HEAD and POST;
// - for a request that changes something (any but GET and HEAD), 403 when it comes from a page
//   of another origin, 415 when its body is not application/json.
// A request without a Host or an Origin comes from a program on this machine, not from a page.
// A page of any site may send a simple POST (a form's types, text/plain) without asking first;
// JSON only a page of the service's own origin may send without asking (a CORS preflight, which
// the service never grants), so a change needs both.
std::optional<HttpResponse> refusal(const HttpRequest& request, const OwnNames& names);

}  // namespace lumeq::service
