#pragma once
// The list window's panes over Qt WebEngine: an off-the-record profile and two
// views in it. The web panes module hands them to the program; tests make them
// in their own process with the same maker.
#include <QPointer>
#include <QWebEngineProfile>
#include <memory>

#include "channels/web_panes.h"
#include "web_panes/qt_web_pane.h"

namespace lumeq {

class QtWebPanes : public WebPanes {
public:
    explicit QtWebPanes(QWidget& window);
    // The panes go before the profile their pages use.
    ~QtWebPanes() override;

    QtWebPane& list() { return *list_; }
    QtWebPane& strip() { return *strip_; }

    WebPane& listPane() override { return *list_; }
    WebPane& stripPane() override { return *strip_; }
    QWidget& listView() override { return *list_; }
    QWidget& stripView() override { return *strip_; }

private:
    // Off the record: the pages leave no files behind.
    std::unique_ptr<QWebEngineProfile> profile_;
    // Owned by the window too: it may go first.
    QPointer<QtWebPane> list_;
    QPointer<QtWebPane> strip_;
};

class QtWebPanesMaker : public WebPanesMaker {
public:
    std::unique_ptr<WebPanes> make(QWidget& window) override;

    // The panes made last, for tests that reach into their pages; valid while they live.
    QtWebPanes* made() const { return made_; }

private:
    QtWebPanes* made_ = nullptr;
};

}  // namespace lumeq
