#pragma once
// WebPane over a Qt WebEngine view.
#include <QWebEngineView>
#include <optional>

#include "channels/web_pane.h"

class QWebEngineProfile;

namespace lumeq {

class QtWebPane : public QWebEngineView, public WebPane {
public:
    QtWebPane(QWebEngineProfile& profile, QWidget* parent);
    ~QtWebPane() override;

    void navigate(const QString& address) override;
    bool busy() const override { return busy_; }
    std::optional<std::string> locationUrl() const override;
    void runScript(const QString& script, std::function<void(const QVariant& value)> done) override;

protected:
    // The engine's widget that takes the keyboard comes with the page, as a child of the view.
    void childEvent(QChildEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void checkFramesThenFinish(int load);
    void endLoad();
    void readHrefThenTell(const QString& statusText);

    bool busy_ = false;
    int loads_ = 0;  // loads started so far: an answer about an older one is stale
    std::optional<QString> href_;  // the page's location.href at the last read
};

}  // namespace lumeq
