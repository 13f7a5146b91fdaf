// The names a port answers to, the origins it takes changes from, and the gate every request
// passes before a route sees it.
#include <gtest/gtest.h>

#include "net/own_names.h"
#include "net/request_gate.h"

namespace lumeq::service {

namespace {

// Each value is tested both as a Host and as an Origin; no row is accepted as both.
TEST(OwnNamesTest, LoopbackNamesWithThePortAndTheBuildsAddressAsHostsAndOrigins) {
    struct Case {
        const char* address;  // the build's address for the port, which listens on 8470
        QByteArray value;
        bool host;    // taken as a Host header
        bool origin;  // taken as an Origin header
    };
    // Loopback hosts need exactly the port. Rejected: no port, another port, a leading zero, a
    // trailing dot, an unbracketed or expanded IPv6 form, another 127 address, added labels, and
    // user-info. Origins need http and no trailing slash.
    const Case cases[] = {
        {"", "127.0.0.1:8470", true, false},
        {"", "localhost:8470", true, false},
        {"", "LocalHost:8470", true, false},
        {"", "[::1]:8470", true, false},
        {"", " 127.0.0.1:8470 ", true, false},
        {"", "http://127.0.0.1:8470", false, true},
        {"", "http://localhost:8470", false, true},
        {"", "http://[::1]:8470", false, true},
        {"", "HTTP://LOCALHOST:8470", false, true},
        {"", "", false, false},
        {"", "null", false, false},
        {"", "127.0.0.1", false, false},
        {"", "localhost", false, false},
        {"", "http://127.0.0.1", false, false},
        {"", "127.0.0.1:8471", false, false},
        {"", "http://127.0.0.1:8471", false, false},
        {"", "127.0.0.1:08470", false, false},
        {"", "https://127.0.0.1:8470", false, false},
        {"", "http://127.0.0.1:8470/", false, false},
        {"", "localhost.", false, false},
        {"", "localhost.:8470", false, false},
        {"", "[::1]", false, false},
        {"", "::1:8470", false, false},
        {"", "[0:0:0:0:0:0:0:1]:8470", false, false},
        {"", "127.0.0.2:8470", false, false},
        {"", "127.0.0.1.attacker.example:8470", false, false},
        {"", "http://127.0.0.1.attacker.example:8470", false, false},
        {"", "attacker.example:8470", false, false},
        {"", "https://attacker.example", false, false},
        {"", "127.0.0.1:8470@attacker.example", false, false},
        // A host given without a port is asked on the scheme's own, which an origin leaves out.
        {"https://tv.example.org", "tv.example.org", true, false},
        {"https://tv.example.org", "TV.Example.org:443", true, false},
        {"https://tv.example.org", "https://tv.example.org", false, true},
        {"https://tv.example.org", "127.0.0.1:8470", true, false},
        {"https://tv.example.org", "http://127.0.0.1:8470", false, true},
        {"https://tv.example.org", "tv.example.org:80", false, false},
        {"https://tv.example.org", "tv.example.org:8470", false, false},
        {"https://tv.example.org", "http://tv.example.org", false, false},
        {"https://tv.example.org", "www.tv.example.org", false, false},
        {"http://tv.example.org:8080", "tv.example.org:8080", true, false},
        {"http://tv.example.org:8080", "http://tv.example.org:8080", false, true},
        {"http://tv.example.org:8080", "tv.example.org", false, false},
        {"http://tv.example.org:8080", "http://tv.example.org", false, false},
        {"http://[::1]:9000", "[::1]:9000", true, false},
        {"ftp://tv.example.org", "tv.example.org:21", false, false},
        {"tv.example.org", "tv.example.org", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.address) + " / " + c.value.toStdString());
        // A fresh set of names for each row: the port is fixed and the build's address varies.
        const OwnNames names(8470, QString::fromLatin1(c.address));
        EXPECT_EQ(names.isOwnHost(c.value), c.host);
        EXPECT_EQ(names.isOwnOrigin(c.value), c.origin);
    }
}

// refusal returns nothing when the request may go on to its route.
TEST(RequestGateTest, OurNamesMayReadAndOnlyOurPagesOrProgramsMayChange) {
    struct Case {
        const char* what;
        QByteArray method;
        HttpRequest::Headers headers;
        int refusedWith;  // 0: the request goes on to its route
    };
    const QPair<QByteArray, QByteArray> own{"host", "127.0.0.1:8470"};
    const QPair<QByteArray, QByteArray> foreign{"host", "attacker.example:8470"};
    const QPair<QByteArray, QByteArray> json{"content-type", "application/json"};
    const QPair<QByteArray, QByteArray> ownOrigin{"origin", "http://localhost:8470"};
    const QPair<QByteArray, QByteArray> foreignOrigin{"origin", "https://attacker.example"};
    // Host problems win first: a foreign or doubled Host gives 421 even for OPTIONS, while a
    // missing Host passes. Reads pass with any origin. A POST from a foreign or opaque origin
    // gives 403 before its type is checked. Otherwise it needs a single JSON type, in any case and
    // with parameters, or else gets 415. OPTIONS and DELETE give 405.
    const Case cases[] = {
        {"a read by our name", "GET", {own}, 0},
        {"a read without a host", "GET", {}, 0},
        {"a head by our name", "HEAD", {own}, 0},
        {"a read by a foreign name", "GET", {foreign}, 421},
        {"a read under two hosts", "GET", {own, own}, 421},
        {"a read by our name from another site", "GET", {own, foreignOrigin}, 0},
        {"our page's change", "POST", {own, json, ownOrigin}, 0},
        {"a program's change", "POST", {own, json}, 0},
        {"a change in JSON with its charset", "POST", {own, {"content-type", "Application/JSON; charset=UTF-8"}}, 0},
        {"a change by a foreign name", "POST", {foreign, json, ownOrigin}, 421},
        {"a change from another site", "POST", {own, json, foreignOrigin}, 403},
        {"a change from an opaque origin", "POST", {own, json, {"origin", "null"}}, 403},
        {"a form from another site", "POST", {own, {"content-type", "text/plain"}, foreignOrigin}, 403},
        {"text/plain", "POST", {own, {"content-type", "text/plain"}}, 415},
        {"a form's fields", "POST", {own, {"content-type", "application/x-www-form-urlencoded"}, ownOrigin}, 415},
        {"no type", "POST", {own, ownOrigin}, 415},
        {"two types", "POST", {own, {"content-type", "application/json, text/plain"}}, 415},
        {"a preflight", "OPTIONS", {own, foreignOrigin}, 405},
        {"a preflight by a foreign name", "OPTIONS", {foreign}, 421},
        {"a delete", "DELETE", {own, json}, 405},
    };
    // An empty build address leaves only the loopback names on port 8470.
    const OwnNames names(8470, {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HttpRequest request;
        request.method = c.method;
        // The route is the same in every row, so only the method and headers decide.
        request.target = "/livetv/favourites";
        request.path = QStringLiteral("/livetv/favourites");
        request.headers = c.headers;
        const std::optional<HttpResponse> refused = refusal(request, names);
        // 0 stands for a request that was let through.
        EXPECT_EQ(refused ? refused->status : 0, c.refusedWith);
        if (refused) {
            EXPECT_TRUE(refused->headers.isEmpty()) << "no CORS headers, nor any other";
        }
    }
}

}  // namespace

}  // namespace lumeq::service
