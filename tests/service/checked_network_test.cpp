// The service's checked requests against loopback servers of the test's own, with a resolver
// of the test's own: host names of the test resolve to 127.0.0.1, or, only to be judged and
// never connected to, to addresses elsewhere. A refusal shows as a server asked nothing.
#include <QEventLoop>
#include <QHash>
#include <QNetworkReply>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "net/checked_network.h"
#include "support/loopback_http_server.h"

namespace lumeq::service {

namespace {

// Answers each name with its answers in turn, the last one again once they run out, later
// from the event loop as a real resolver does; an address written out is its own answer.
class FakeResolver {
public:
    // Each call replaces the whole answer list for the host. Giving several answers lets a name
    // change between lookups, as flip.test goes from a public address to loopback.
    void answer(const QString& host, QList<QList<QHostAddress>> answers) { answers_.insert(host, std::move(answers)); }

    // The returned function holds this pointer, so the FakeResolver must outlive the
    // CheckedNetwork it feeds. The fixture declares resolver_ before network_, so network_ is
    // destroyed first.
    HostResolver resolver() {
        return [this](const QString& host, QObject* context, std::function<void(const QList<QHostAddress>&)> done) {
            QList<QHostAddress> addresses;
            // A literal address needs no table entry. A name without an entry answers an empty
            // list.
            if (QHostAddress literal(host); !literal.isNull()) addresses = {literal};
            else if (auto it = answers_.find(host); it != answers_.end())
                addresses = it->size() > 1 ? it->takeFirst() : it->value(0);
            // The zero-delay timer runs done from the event loop after this call returns, and it
            // is dropped if the context is destroyed first.
            QTimer::singleShot(0, context, [done, addresses] { done(addresses); });
        };
    }

private:
    QHash<QString, QList<QList<QHostAddress>>> answers_;
};

// A fetch ends either answered, with a status and body, or refused, with a refusal kind and its
// reason. The status stays 0 when no answer came.
struct Outcome {
    int status = 0;
    QByteArray body;
    std::optional<CheckedFetch::Refusal> refusal;
    QString why;
    QUrl url;  // the last hop's, as named
};

// Runs one checked GET in a local event loop until it is refused, its reply finishes, or 15
// seconds pass. It then reports whichever happened.
Outcome fetchAll(CheckedNetwork& network, const QString& address, const QString& anchor) {
    std::unique_ptr<CheckedFetch> fetch(network.get({QUrl(address), QUrl(anchor), {}, 10000}, nullptr));
    Outcome outcome;
    QEventLoop loop;
    QObject::connect(fetch.get(), &CheckedFetch::refused, &loop, [&](CheckedFetch::Refusal refusal, const QString& why) {
        outcome.refusal = refusal;
        outcome.why = why;
        loop.quit();
    });
    QObject::connect(fetch.get(), &CheckedFetch::answered, &loop, [&](QNetworkReply* reply) {
        // An answer may come while its body is still arriving, so the status and body are taken
        // only once the reply has finished.
        const auto done = [&, reply] {
            outcome.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            outcome.body = reply->readAll();
            loop.quit();
        };
        if (reply->isFinished()) done();
        else QObject::connect(reply, &QNetworkReply::finished, &loop, done);
    });
    // This guard keeps a fetch that neither answers nor refuses from hanging the test; such a
    // fetch ends with status 0 and no refusal.
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    loop.exec();
    // The URL is read only after the loop, so it names the last hop that a redirect led to.
    outcome.url = fetch->url();
    return outcome;
}

const QHostAddress loopback(QHostAddress::LocalHost);

class CheckedNetworkTest : public testing::Test {
protected:
    void SetUp() override {
        // Only text: the refusals below must come before any connection is tried.
        resolver_.answer(QStringLiteral("stream.test"), {{loopback}});
        resolver_.answer(QStringLiteral("other.test"), {{loopback}});
        resolver_.answer(QStringLiteral("public.test"), {{QHostAddress(QStringLiteral("203.0.113.7"))}});
        resolver_.answer(QStringLiteral("lan.test"), {{QHostAddress(QStringLiteral("192.168.1.20"))}});
        // flip.test answers public on its first lookup and loopback after that. A fetch that
        // resolved the name a second time to connect would reach this machine; the case using it
        // expects a refusal with the server asked nothing.
        resolver_.answer(QStringLiteral("flip.test"), {{QHostAddress(QStringLiteral("203.0.113.7"))}, {loopback}});
        resolver_.answer(QStringLiteral("nowhere.test"), {{}});
        // The stream server's paths work as follows. /hop redirects to the other server under
        // other.test, /loop redirects to itself, /file leaves HTTP, and /nowhere points at a name
        // with no address. Any other path gets no hook reply.
        stream_.setHook([this](const QString& path) -> std::optional<test::HttpReply> {
            const auto redirect = [](const QByteArray& location) {
                return test::HttpReply{302, {}, {}, {{"Location", location}}};
            };
            if (path == QLatin1String("/ok")) return test::HttpReply{200, "video/mp2t", "STREAM"};
            if (path == QLatin1String("/hop")) return redirect(otherNamed("/ok").toUtf8());
            if (path == QLatin1String("/loop")) return redirect("/loop?again=1");
            if (path == QLatin1String("/file")) return redirect("file:///etc/passwd");
            if (path == QLatin1String("/nowhere")) return redirect("http://nowhere.test/x");
            return std::nullopt;
        });
        other_.setHook([](const QString& path) -> std::optional<test::HttpReply> {
            if (path == QLatin1String("/ok")) return test::HttpReply{200, "video/mp2t", "OTHER"};
            return std::nullopt;
        });
    }

    // The server's address under a name of the test's resolver.
    static QString named(const test::LoopbackHttpServer& server, const char* target,
                         const QString& host = QStringLiteral("stream.test")) {
        return QStringLiteral("http://%1:%2%3").arg(host).arg(server.port()).arg(QLatin1String(target));
    }
    QString otherNamed(const char* target) const { return named(other_, target, QStringLiteral("other.test")); }

    FakeResolver resolver_;
    CheckedNetwork network_{resolver_.resolver()};
    QTemporaryDir empty_;
    test::LoopbackHttpServer stream_{empty_.path()};
    test::LoopbackHttpServer other_{empty_.path()};
};

TEST_F(CheckedNetworkTest, ConnectsToTheAddressItCheckedUnderTheNameItWasGiven) {
    const QString address = named(stream_, "/ok");
    const Outcome outcome = fetchAll(network_, address, address);
    EXPECT_EQ(outcome.status, 200);
    EXPECT_EQ(outcome.body, "STREAM");
    EXPECT_EQ(stream_.requests(), QStringList{QStringLiteral("/ok")});
    EXPECT_EQ(stream_.hosts(), QList<QByteArray>{"stream.test:" + QByteArray::number(stream_.port())});
}

TEST_F(CheckedNetworkTest, GoesOnlyWhereTheAnchorAllowsHopByHop) {
    using Refusal = CheckedFetch::Refusal;
    struct Case {
        const char* what;
        QString address;
        QString anchor;
        std::optional<Refusal> refusal;
        QStringList asked;  // of the first server
    };
    const QString ownAnchor = named(stream_, "/live.m3u8");
    // Each address gets "?token=secret" appended, and no refusal reason may quote it. Endless
    // redirects are refused after six requests to the server.
    const Case cases[] = {
        {"this machine for a public anchor", QStringLiteral("http://127.0.0.1:%1/ok").arg(stream_.port()),
         QStringLiteral("http://public.test/live.m3u8"), Refusal::Address, {}},
        {"this machine for a LAN anchor", named(stream_, "/ok"), QStringLiteral("http://lan.test/live.m3u8"),
         Refusal::Address, {}},
        {"a name that answers public, then this machine", named(stream_, "/ok", QStringLiteral("flip.test")),
         named(stream_, "/ok", QStringLiteral("flip.test")), Refusal::Address, {}},
        {"a redirect to another loopback port", named(stream_, "/hop"), ownAnchor, std::nullopt, {"/hop"}},
        {"endless redirects", named(stream_, "/loop"), ownAnchor, Refusal::Redirects, QStringList(6, "/loop")},
        {"a redirect to a file", named(stream_, "/file"), ownAnchor, Refusal::Scheme, {"/file"}},
        {"a redirect to a name with no address", named(stream_, "/nowhere"), ownAnchor, Refusal::NoAddress,
         {"/nowhere"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one server, so each case's requests are the tail added after this point.
        const QStringList before = stream_.requests();
        const Outcome outcome = fetchAll(network_, c.address + QStringLiteral("?token=secret"), c.anchor);
        EXPECT_EQ(outcome.refusal, c.refusal) << outcome.why.toStdString();
        EXPECT_EQ(stream_.requests().mid(before.size()), c.asked);
        EXPECT_FALSE(outcome.why.contains(QStringLiteral("secret"))) << outcome.why.toStdString();
        // An address refusal names the range it refused, and in every such case here that range is
        // loopback.
        if (c.refusal == Refusal::Address) {
            EXPECT_TRUE(outcome.why.contains(QStringLiteral("(loopback)"))) << outcome.why.toStdString();
        }
    }
    // Over all cases, the other server is asked once, by the /hop case; every refused case stops
    // before reaching it.
    EXPECT_EQ(other_.requests(), QStringList{QStringLiteral("/ok")});
}

TEST_F(CheckedNetworkTest, AfterARedirectTheAnswerIsNamedByTheLastHop) {
    // The anchor is the stream server, and the hop to other.test is allowed because both resolve
    // to loopback.
    const Outcome outcome = fetchAll(network_, named(stream_, "/hop"), named(stream_, "/"));
    EXPECT_EQ(outcome.body, "OTHER");
    EXPECT_EQ(outcome.url.toString(), otherNamed("/ok"));
    EXPECT_EQ(other_.hosts(), QList<QByteArray>{"other.test:" + QByteArray::number(other_.port())});
}

// Reading past the end gives 0, so a short or cut-off hello ends the parse with no name instead of
// reading out of bounds.
qsizetype byteAt(const QByteArray& bytes, qsizetype at) {
    return at < bytes.size() ? quint8(bytes[at]) : 0;
}

// Combines two bytes high byte first, the order in which TLS writes its lengths and types.
qsizetype twoBytesAt(const QByteArray& bytes, qsizetype at) {
    return byteAt(bytes, at) << 8 | byteAt(bytes, at + 1);
}

// The server name a TLS ClientHello asks for (its SNI), or nothing.
QByteArray serverName(const QByteArray& hello) {
    const auto u8 = [&hello](qsizetype at) { return byteAt(hello, at); };
    const auto u16 = [&hello](qsizetype at) { return twoBytesAt(hello, at); };
    qsizetype at = 5 + 4 + 2 + 32;  // record and handshake heads, version, random
    at += 1 + u8(at);               // session id
    at += 2 + u16(at);              // cipher suites
    at += 1 + u8(at);               // compression methods
    // This is where the extensions block ends, taken from its two-byte total length.
    const qsizetype end = at + 2 + u16(at);
    // Each extension is a two-byte type and a two-byte length followed by its data. Type 0 is
    // server_name, the SNI extension.
    for (at += 2; at + 4 <= end; at += 4 + u16(at + 2))
        if (u16(at) == 0) return hello.mid(at + 9, u16(at + 7));  // list length, name type, name length
    return {};
}

// No TLS server answers here. The plain TCP server only collects the client's first record and
// then drops it, so the test checks just that the handshake named stream.test while the connection
// went to 127.0.0.1.
TEST_F(CheckedNetworkTest, OverHttpsTheNameGoesInTheTlsHandshake) {
    if (!QSslSocket::supportsSsl()) GTEST_SKIP() << "no TLS library here";
    QTcpServer tls;
    ASSERT_TRUE(tls.listen(loopback, 0));
    QByteArray hello;
    QObject::connect(&tls, &QTcpServer::newConnection, &tls, [&] {
        QTcpSocket* socket = tls.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [&hello, socket] {
            hello += socket->readAll();
            // A record head is 5 bytes, with the body length in bytes 3 and 4. The first record is
            // whole once 5 plus that length bytes have arrived.
            if (hello.size() >= 5 + twoBytesAt(hello, 3)) socket->abort();  // the whole first record
        });
    });
    const QString address = QStringLiteral("https://stream.test:%1/live.m3u8").arg(tls.serverPort());
    const Outcome outcome = fetchAll(network_, address, address);
    EXPECT_EQ(outcome.status, 0);  // no TLS server: the name is what it was about
    EXPECT_EQ(serverName(hello), "stream.test");
}

}  // namespace

}  // namespace lumeq::service
