#pragma once
// org.mpris.MediaPlayer2: who the player is, and bringing it forward or ending it.
#include <QDBusAbstractAdaptor>
#include <QStringList>

namespace lumeq {

class MprisService;

class MprisRootAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ yes)
    Q_PROPERTY(bool CanRaise READ yes)
    Q_PROPERTY(bool HasTrackList READ no)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ none)
    Q_PROPERTY(QStringList SupportedMimeTypes READ none)

public:
    // Made a child of the service, which it serves.
    explicit MprisRootAdaptor(MprisService& service);

    bool yes() const { return true; }
    bool no() const { return false; }
    QString identity() const;
    QString desktopEntry() const;
    // Nothing is opened from the bus: channels come from the list page alone.
    QStringList none() const { return {}; }

public slots:
    void Raise();
    void Quit();

private:
    MprisService& service_;
};

}  // namespace lumeq
