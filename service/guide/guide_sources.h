#pragma once
// The program guides: those named on the command line, then those the playlists' headers name,
// read into the guide book when they come in and again every few hours as the days move on.
// They are read on a thread of their own, one read at a time (see SerialWorker), and matched to
// the channels there: the book changes, and changed() is emitted, once a read has ended.
#include <QObject>
#include <QStringList>
#include <QTimer>

namespace lumeq::service {

class GuideBook;
class SerialWorker;
class SourceCopies;

class GuideSources : public QObject {
    Q_OBJECT
public:
    // copies and book outlive this.
    GuideSources(QStringList given, SourceCopies& copies, GuideBook& book, QObject* parent = nullptr);

    // The guides the playlists name now; read with the given ones, from as far back as the
    // longest archive of their channels keeps (archiveDays), so that the guide page can offer it.
    void setPlaylistGuides(const QStringList& addresses, int archiveDays);
    // Ends a read under way, waiting for it only briefly; no guide is read after this.
    void stop();

signals:
    void changed();

private:
    void readAll();
    void takeGuides(const GuideBook& book);

    QStringList given_;
    QStringList all_;
    int archiveDays_ = 0;
    SourceCopies& copies_;
    GuideBook& book_;
    SerialWorker* worker_;
    QTimer reread_;
};

}  // namespace lumeq::service
