/*
 * Holds each account source's state in a shared Account. A fetch runs as a chain: the status, then
 * categories, then streams. Each callback keeps only a weak_ptr, so a replaced or dropped account
 * silently ends its chain. ended records the outcome, schedules the next fetch and emits fetched.
 * toRead gives the account, both copy paths and the last status and problem.
 */
#include "playlists/account_copies.h"

#include <QDateTime>
#include <QSet>
#include <QTimer>

#include "base/log.h"
#include "net/document_fetcher.h"

namespace lumeq::service {

namespace {

// The status answer is a few hundred bytes.
constexpr qint64 kMaxStatusBytes = 64 * 1024;

// The lists each fetch brings, in this order: a group's name is known before its channels.
const QString kListActions[] = {QStringLiteral("get_live_categories"), QStringLiteral("get_live_streams")};
// These index kListActions; fetchList steps from one to the next, and the streams list ends the
// chain.
constexpr int kCategories = 0;
constexpr int kStreams = 1;

}  // namespace

struct AccountCopies::Account {
    XtreamAccountReading reading;
    XtreamStatus status;
    QString problem;
    QTimer timer;
    // The wait before retrying after a failure. It doubles with each failure, up to refreshMs.
    int retryMs = 0;
};

AccountCopies::AccountCopies(DocumentFetcher& fetcher, QString cacheDir, SourceCopies::Timing timing, QObject* parent)
    : QObject(parent), fetcher_(fetcher), cacheDir_(std::move(cacheDir)), timing_(timing) {}

AccountCopies::~AccountCopies() = default;

void AccountCopies::setSources(const QStringList& sources) {
    QSet<QString> named;
    for (const QString& source : sources) {
        if (!isXtreamAccountFile(source)) continue;
        named.insert(source);
        XtreamAccountReading reading = readXtreamAccountFile(source);
        std::shared_ptr<Account>& held = accounts_[source];
        // An unchanged reading keeps its Account, along with its timer and any fetch under way.
        // For a new source, operator[] has already inserted an empty pointer.
        if (held && held->reading.account == reading.account && held->reading.problem == reading.problem) continue;
        // A changed account starts afresh: what its fetches under way bring is let go with the old one.
        held = std::make_shared<Account>();
        held->reading = std::move(reading);
        held->retryMs = timing_.firstRetryMs;
        held->timer.setSingleShot(true);
        // The timer belongs to the Account, so destroying the Account also ends this connection.
        connect(&held->timer, &QTimer::timeout, this, [this, source] { fetch(source); });
        // An unreadable account file is kept with its problem but never fetched.
        if (held->reading.account) fetch(source);
    }
    // Erasing an entry drops the Account, so pending callbacks find their weak_ptr expired.
    for (auto it = accounts_.begin(); it != accounts_.end();) it = named.contains(it.key()) ? std::next(it) : accounts_.erase(it);
}

AccountToRead AccountCopies::toRead(const QString& source) const {
    AccountToRead read;
    read.source = source;
    const std::shared_ptr<Account> held = accounts_.value(source);
    if (!held) return read;
    read.account = held->reading.account;
    read.accountProblem = held->reading.problem;
    if (read.account) {
        read.categoriesFile = copyOf(*read.account, kCategories);
        read.streamsFile = copyOf(*read.account, kStreams);
    }
    read.status = held->status;
    read.fetchProblem = held->problem;
    return read;
}

QString AccountCopies::copyOf(const XtreamAccount& account, int list) const {
    return cacheDir_ + QLatin1Char('/') + copyFileName(xtreamApiAddress(account, kListActions[list]));
}

void AccountCopies::fetch(const QString& source) {
    const std::shared_ptr<Account> held = accounts_.value(source);
    // Only reached with a readable account: setSources fetches only then, and the timer is started
    // only from ended.
    const QString address = xtreamApiAddress(*held->reading.account);
    // The status is small and decides whether the lists are asked for at all: it is read where
    // it lands, and only what is needed of it is kept.
    fetcher_.fetchBytes(address, address, kMaxStatusBytes,
                        [this, source, weak = std::weak_ptr(held)](const DocumentFetcher::Result& result, const QByteArray& answer) {
                            const std::shared_ptr<Account> account = weak.lock();
                            if (!account) return;  // no longer a source, or changed
                            // An HTTP refusal becomes a status problem rather than a fetch
                            // failure, so it waits refreshMs rather than a backoff.
                            if (refusesAccount(result.httpStatus)) account->status.problem = refusedAccountProblem();
                            else if (!result.problem.isEmpty()) return ended(source, *account, result.problem);
                            else account->status = parseXtreamStatus(answer, QDateTime::currentSecsSinceEpoch());
                            // A status with a problem stops the chain before the lists, so their
                            // last good copies stay.
                            if (!account->status.problem.isEmpty()) return ended(source, *account, {});
                            fetchList(source, weak, kCategories);
                        });
}

void AccountCopies::fetchList(const QString& source, const std::weak_ptr<Account>& weak, int list) {
    // Every caller holds the Account locked at the time of the call, so lock() succeeds here.
    const XtreamAccount& named = *weak.lock()->reading.account;
    const QString address = xtreamApiAddress(named, kListActions[list]);
    fetcher_.fetch(address, address, copyOf(named, list), kMaxXtreamListBytes,
                   [this, source, weak, list](const DocumentFetcher::Result& result) {
                       const std::shared_ptr<Account> account = weak.lock();
                       if (!account) return;
                       if (refusesAccount(result.httpStatus)) {
                           account->status.problem = refusedAccountProblem();
                           return ended(source, *account, {});
                       }
                       // Categories fetched well go on to streams. A failure at either list, or
                       // finishing streams, ends the fetch.
                       if (!result.problem.isEmpty() || list == kStreams) return ended(source, *account, result.problem);
                       fetchList(source, weak, list + 1);
                   });
}

void AccountCopies::ended(const QString& source, Account& account, const QString& problem) {
    account.problem = problem;
    if (problem.isEmpty()) {
        // A refusal is an answer too: asking again at once would not change it.
        account.retryMs = timing_.firstRetryMs;
        account.timer.start(timing_.refreshMs);
    } else {
        logLine(QStringLiteral("cannot fetch %1: %2; trying again in %3 s")
                    .arg(xtreamAccountLabel(&*account.reading.account, source), problem)
                    .arg(account.retryMs / 1000));
        // With a firstRetryMs of 30000, successive failures wait 30 s, 60 s, 120 s and so on,
        // capped at refreshMs.
        account.timer.start(account.retryMs);
        account.retryMs = std::min(account.retryMs * 2, timing_.refreshMs);
    }
    emit fetched(source);
}

}  // namespace lumeq::service
