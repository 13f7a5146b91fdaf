#pragma once
// The program guides: those named on the command line, then those the playlists' headers name,
// read into the guide book when they come in and again every few hours as the days move on.
#include <QObject>
#include <QStringList>
#include <QTimer>

namespace lumeq::service {

class GuideBook;
class SourceCopies;

class GuideSources : public QObject {
    Q_OBJECT
public:
    // copies and book outlive this.
    GuideSources(QStringList given, SourceCopies& copies, GuideBook& book, QObject* parent = nullptr);

    // The guides the playlists name now; read with the given ones.
    void setPlaylistGuides(const QStringList& addresses);

signals:
    void changed();

private:
    void readAll();

    QStringList given_;
    QStringList all_;
    SourceCopies& copies_;
    GuideBook& book_;
    QTimer reread_;
};

}  // namespace lumeq::service
