#pragma once
// Where each playlist or guide source is read from: a file where it lies; a web address from
// the last good copy the service fetched into its cache folder, fetched again every few hours
// (sooner after a failure), so that the list keeps showing while a provider is down.
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>

#include "playlists/source_to_read.h"

namespace lumeq::service {

class DocumentFetcher;

class SourceCopies : public QObject {
    Q_OBJECT
public:
    struct Timing {
        int refreshMs = 4 * 60 * 60 * 1000;
        int firstRetryMs = 5000;  // doubled after each failure, up to refreshMs
    };

    SourceCopies(DocumentFetcher& fetcher, QString cacheDir, qint64 maxBytes, Timing timing, QObject* parent = nullptr);
    ~SourceCopies() override;

    // The sources to keep: web addresses new among them are fetched now, those no longer named
    // are dropped (their copies stay on disk for a later run).
    void setSources(const QStringList& sources);

    // The file to read for a source: its own path, or its cached copy (which may not exist yet).
    QString localFile(const QString& source) const;
    // Why the last fetch of a web source failed; empty when it worked or none has ended yet.
    QString fetchProblem(const QString& source) const;
    // The source with its file and its fetch's problem, for a reading thread.
    SourceToRead toRead(const QString& source) const;

signals:
    // A fetch of the source ended, well or not.
    void fetched(const QString& source);

private:
    struct Web;
    void fetch(const QString& address);

    DocumentFetcher& fetcher_;
    QString cacheDir_;
    qint64 maxBytes_;
    Timing timing_;
    QHash<QString, std::shared_ptr<Web>> web_;
};

// The cached copy's file name for a web address: the same address, the same file.
QString copyFileName(const QString& address);

}  // namespace lumeq::service
