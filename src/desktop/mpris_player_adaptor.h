#pragma once
// org.mpris.MediaPlayer2.Player: the play state, the name the title line shows
// and the volume, and the play, pause and stop keys. Live streams: no seeking,
// no next or previous, no position.
#include <QDBusAbstractAdaptor>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QVariantMap>

namespace lumeq {

class MprisService;

class MprisPlayerAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Volume READ volume WRITE setVolume)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(double Rate READ rate)
    Q_PROPERTY(double MinimumRate READ rate)
    Q_PROPERTY(double MaximumRate READ rate)
    Q_PROPERTY(bool CanGoNext READ canGoBetween)
    Q_PROPERTY(bool CanGoPrevious READ canGoBetween)
    Q_PROPERTY(bool CanPlay READ yes)
    Q_PROPERTY(bool CanPause READ yes)
    Q_PROPERTY(bool CanSeek READ no)
    Q_PROPERTY(bool CanControl READ yes)

public:
    // Made a child of the service, which it serves.
    explicit MprisPlayerAdaptor(MprisService& service);

    QString playbackStatus() const;
    QVariantMap metadata() const;
    double volume() const;
    void setVolume(double level);
    qlonglong position() const { return 0; }
    double rate() const { return 1.0; }
    bool yes() const { return true; }
    bool no() const { return false; }
    bool canGoBetween() const;

public slots:
    void PlayPause();
    void Play();
    void Pause();
    void Stop();
    void Next();
    void Previous();
    // Without a position, these have nothing to act on.
    void Seek(qlonglong) {}
    void SetPosition(const QDBusObjectPath&, qlonglong) {}
    // Refused: what plays is picked in the list page, never from the bus.
    void OpenUri(const QString& uri, const QDBusMessage& message);

private:
    // Runs the action, then tells the desktop what it changed.
    template <typename Action>
    void act(Action action);

    MprisService& service_;
};

}  // namespace lumeq
