// The service's fetcher of whole documents against a real loopback server: what fits the cap
// replaces the copy, what does not leaves the old copy as it was, and what its anchor does not
// allow is not asked for.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

#include "net/checked_network.h"
#include "net/document_fetcher.h"
#include "support/loopback_http_server.h"

namespace lumeq::service {

namespace {

// A failed ASSERT here returns from this helper only; the test goes on.
void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

TEST(DocumentFetcher, TakesWholeDocumentsUpToTheCapAndKeepsTheOldCopyOtherwise) {
    QTemporaryDir served;
    writeFile(served.filePath(QStringLiteral("small.m3u")), QByteArray(1000, 'a'));
    writeFile(served.filePath(QStringLiteral("big.m3u")), QByteArray(5000, 'b'));
    // Serves the temporary folder over loopback HTTP and records each requested path, checked at
    // the end.
    const test::LoopbackHttpServer server(served.path());
    QTemporaryDir cache;
    const QString copy = cache.filePath(QStringLiteral("copy"));
    CheckedNetwork network;
    DocumentFetcher fetcher(network);
    // fetch answers through a callback, so this runs the event loop for up to ten seconds until it
    // comes; an empty anchor means the fetched address is its own anchor, and no answer becomes
    // the problem "no answer".
    const auto fetch = [&](const QString& path, const QString& anchor = {}) {
        std::optional<DocumentFetcher::Result> result;
        const QString address = QString::fromStdString(server.url(path));
        // 4096 is the byte cap: the 1000-byte file fits it, the 5000-byte one does not.
        fetcher.fetch(address, anchor.isEmpty() ? address : anchor, copy, 4096,
                      [&](const DocumentFetcher::Result& r) { result = r; });
        const QDeadlineTimer deadline(10000);
        while (!result && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        return result.value_or(DocumentFetcher::Result{QStringLiteral("no answer"), {}});
    };
    const auto copied = [&] {
        QFile file(copy);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    EXPECT_EQ(fetch(QStringLiteral("small.m3u")).problem, QString());
    EXPECT_EQ(copied(), QByteArray(1000, 'a'));
    // The refused big file must leave the copy holding the small file's bytes.
    EXPECT_EQ(fetch(QStringLiteral("big.m3u")).problem, QStringLiteral("4096 bayt sınırını aşıyor"));
    EXPECT_TRUE(fetch(QStringLiteral("missing.m3u")).problem.startsWith(QStringLiteral("adres açılamadı")));
    // A logo named by a channel on a public host (never connected to) may not reach this machine.
    EXPECT_EQ(fetch(QStringLiteral("small.m3u"), QStringLiteral("http://192.0.2.7/live.m3u8")).problem,
              QStringLiteral("adres yerel ağı ya da bu bilgisayarı gösteriyor"));
    // Only three requests: the fetch refused by its anchor never reached the loopback server.
    EXPECT_EQ(server.requests(), (QStringList{QStringLiteral("/small.m3u"), QStringLiteral("/big.m3u"),
                                              QStringLiteral("/missing.m3u")}));
    // After the too-big, missing and refused fetches the copy still holds the first 1000 bytes.
    EXPECT_EQ(copied(), QByteArray(1000, 'a'));
}

// What a failure says never names the address: a provider's carries the user's password.
TEST(DocumentFetcher, SaysWhyWithoutTheAddressAndFetchesSmallDocumentsIntoMemory) {
    QTemporaryDir served;
    writeFile(served.filePath(QStringLiteral("status.json")), R"({"auth":1})");
    const test::LoopbackHttpServer server(served.path());
    CheckedNetwork network;
    DocumentFetcher fetcher(network);
    // An empty problem means success, and document is what the callback must hand back.
    struct Case {
        QString path;
        QString problem;
        QByteArray document;
    } cases[] = {
        {QStringLiteral("status.json?password=Gizli-42"), {}, R"({"auth":1})"},
        {QStringLiteral("u/Gizli-42/yok.json?password=Gizli-42"), QStringLiteral("adres açılamadı (HTTP 404)"), {}},
        {QStringLiteral("status.json?x=1"), QStringLiteral("2 bayt sınırını aşıyor"), {}},
    };
    // The password sits in the query and, in the second case, in the path too; the expected
    // problems name neither.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        std::optional<std::pair<DocumentFetcher::Result, QByteArray>> result;
        const QString address = QString::fromStdString(server.url(c.path));
        // A problem starting with 2 marks the case given a 2-byte cap, which the 10-byte JSON
        // exceeds; the others get 4096.
        fetcher.fetchBytes(address, address, c.problem.startsWith(u'2') ? 2 : 4096,
                           [&](const DocumentFetcher::Result& r, const QByteArray& document) { result.emplace(r, document); });
        const QDeadlineTimer deadline(10000);
        while (!result && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        // The test stops at the first case without an answer rather than reading an empty result.
        ASSERT_TRUE(result);
        EXPECT_EQ(result->first.problem, c.problem);
        EXPECT_EQ(result->second, c.document);
    }
    // Each of the three cases reached the server, the over-cap one included.
    EXPECT_EQ(server.requests().size(), 3);
}

}  // namespace

}  // namespace lumeq::service
