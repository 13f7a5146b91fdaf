#pragma once
// Channel logos, fetched by the service (pictures only, size-capped) and kept on disk, so that
// the list page loads every logo from the service's own address and nothing from the hosts a
// playlist names.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>

#include <vector>

namespace lumeq::service {

class DocumentFetcher;
struct UserChannel;

class LogoStore : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kMaxLogoBytes = 512 * 1024;

    LogoStore(DocumentFetcher& fetcher, QString folder, QObject* parent = nullptr);

    // Fetches those of the channels' logos that are not on disk yet, a few at a time, each
    // only from where its channel's stream address allows.
    void want(const std::vector<UserChannel>& channels);

    // The file of a fetched logo, or an empty text when it is not (yet) on disk.
    QString fileFor(const QString& address) const;

signals:
    // A logo came in.
    void arrived();

private:
    void fetchNext();

    DocumentFetcher& fetcher_;
    QString folder_;
    QList<QPair<QString, QString>> queue_;  // logo address, the channel's stream address
    QSet<QString> tried_;  // fetched, under way, or no picture, in this run
    int inFlight_ = 0;
};

// The picture's type told by its first bytes (PNG, JPEG, GIF, WebP, ICO), or an empty text
// for anything else, whatever its server called it: SVG and HTML are never served as logos.
QByteArray pictureType(const QByteArray& head);

}  // namespace lumeq::service
