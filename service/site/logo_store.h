#pragma once
// Channel logos, fetched by the service (pictures only, size-capped) and kept on disk, so that
// the list page loads every logo from the service's own address and nothing from the hosts a
// playlist names.
#include <QByteArray>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

namespace lumeq::service {

class DocumentFetcher;
class SerialWorker;
class UserChannels;

class LogoStore : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kMaxLogoBytes = 512 * 1024;

    LogoStore(DocumentFetcher& fetcher, QString folder, QObject* parent = nullptr);

    // Fetches those of the channels' logos that are not on disk yet, a few at a time, each only
    // from where its channel's stream address allows. Each call names every logo wanted: one
    // that comes while the disk is looked at replaces the one before.
    void want(const UserChannels& channels);

signals:
    // A logo came in.
    void arrived();

private:
    // A logo's address and the stream address of its channel, which says where it may be fetched from.
    using Wanted = QPair<QString, QString>;

    void fetchNext();

    DocumentFetcher& fetcher_;
    QString folder_;
    SerialWorker* worker_;
    QList<Wanted> queue_;
    QSet<QString> tried_;  // fetched, under way, or no picture, in this run
    int inFlight_ = 0;
};

// The file of a logo fetched into the folder, or an empty text when it is not (yet) on disk.
// Safe on any thread.
QString fetchedLogoFile(const QString& folder, const QString& address);

// The picture's type told by its first bytes (PNG, JPEG, GIF, WebP, ICO), or an empty text
// for anything else, whatever its server called it: SVG and HTML are never served as logos.
QByteArray pictureType(const QByteArray& head);

}  // namespace lumeq::service
