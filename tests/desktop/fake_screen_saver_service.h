#pragma once
// A desktop's org.freedesktop.ScreenSaver on the test's session bus, recording
// the inhibits it is asked for and given back.
#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <set>
#include <vector>

namespace lumeq::test {

class FakeScreenSaverService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    struct Inhibit {
        QString application;
        QString reason;
        uint cookie;
    };

    // On the bus from the start; gone (as after a crash) with leave() or its end.
    FakeScreenSaverService();
    ~FakeScreenSaverService() override;

    bool onTheBus() const { return onTheBus_; }
    void leave();

    std::vector<Inhibit> inhibits;
    std::vector<uint> unInhibits;
    // Inhibits held now, and the most ever held at once.
    std::size_t held() const { return held_.size(); }
    std::size_t mostHeld = 0;

public slots:
    uint Inhibit(const QString& application, const QString& reason);
    void UnInhibit(uint cookie);

private:
    QDBusConnection bus_;
    bool onTheBus_ = false;
    std::set<uint> held_;
    uint nextCookie_ = 1;
};

}  // namespace lumeq::test
