#pragma once
// The provider accounts among the playlist sources (see xtream_account.h), each kept as copies
// of its two lists in the cache folder, fetched again every few hours like a web playlist
// (sooner after a failure) so that its channels keep showing while the provider is down. Each
// fetch first asks for the account's status, which is kept in memory only, as the provider's
// answer repeats the password: an account refused, expired or shut keeps its last good lists.
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

#include "playlists/source_copies.h"
#include "playlists/xtream_lists.h"

namespace lumeq::service {

class DocumentFetcher;

class AccountCopies : public QObject {
    Q_OBJECT
public:
    AccountCopies(DocumentFetcher& fetcher, QString cacheDir, SourceCopies::Timing timing, QObject* parent = nullptr);
    ~AccountCopies() override;

    // The account files among the sources are read again (only while they are the user's
    // alone): one new or changed is fetched now, one no longer named is dropped (its copies
    // stay on disk for a later run).
    void setSources(const QStringList& sources);

    // The account as a reading thread needs it.
    AccountToRead toRead(const QString& source) const;

signals:
    // A fetch of the account ended, well or not.
    void fetched(const QString& source);

private:
    struct Account;
    void fetch(const QString& source);
    void fetchList(const QString& source, const std::weak_ptr<Account>& weak, int list);
    void ended(const QString& source, Account& account, const QString& problem);
    QString copyOf(const XtreamAccount& account, int list) const;

    DocumentFetcher& fetcher_;
    QString cacheDir_;
    SourceCopies::Timing timing_;
    QHash<QString, std::shared_ptr<Account>> accounts_;
};

}  // namespace lumeq::service
