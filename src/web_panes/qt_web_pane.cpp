#include "web_panes/qt_web_pane.h"

#include <QChildEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>

namespace lumeq {

namespace {

// True when a frame of the page, at any depth we may look into, asked for a web
// address and still holds nothing. The page's load ends only once every frame's
// has, and the engine leaves a frame whose host could not be reached (refused,
// dropped, unknown, not allowed in a frame) at its first empty document; a frame
// that loaded holds its own address, or is out of our sight as another site's.
// A frame answered with an HTTP error shows what the server sent and counts as
// loaded: the engine does not tell us its status. A lazy frame may not have
// started yet.
const QString kFailedFrameScript = QStringLiteral(R"((function failed(doc) {
    return Array.from(doc.querySelectorAll('iframe, frame')).some(f => {
        const inner = f.contentDocument;
        if (!inner || f.loading === 'lazy') return false;
        if (/^https?:/i.test(f.src) && inner.URL === 'about:blank') return true;
        return failed(inner);
    });
})(document))");

// A page that opens no window of the program's: the engine would otherwise put
// its scripts' dialogs in message boxes of its own, in English, that hold the
// whole program until answered, and offer files of the disk to it. Dialogs go
// unanswered, as a user cancels them; no file is offered.
class PaneOnlyPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    void javaScriptAlert(const QUrl&, const QString&) override {}
    bool javaScriptConfirm(const QUrl&, const QString&) override { return false; }
    bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override { return false; }
    QStringList chooseFiles(FileSelectionMode, const QStringList&, const QStringList&) override { return {}; }
};

}  // namespace

QtWebPane::QtWebPane(QWebEngineProfile& profile, QWidget* parent) : QWebEngineView(parent) {
    setPage(new PaneOnlyPage(&profile, this));
    // The engine's own error page speaks English; the list window has its own way
    // of telling that the service cannot be reached.
    settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);

    // Busy and failures come from the page's own load notices. Qt WebEngine tells
    // only of the page's own navigation, so the frames are looked at when it ends.
    connect(page(), &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        switch (info.status()) {
        case QWebEngineLoadingInfo::LoadStartedStatus:
            busy_ = true;
            ++loads_;
            break;
        case QWebEngineLoadingInfo::LoadSucceededStatus:
            checkFramesThenFinish(loads_);
            break;
        case QWebEngineLoadingInfo::LoadFailedStatus:
            endLoad();
            navigateError();
            break;
        case QWebEngineLoadingInfo::LoadStoppedStatus:
            endLoad();
            break;
        }
        readHrefThenTell(info.url().toString());
    });
    connect(page(), &QWebEnginePage::loadProgress, this,
            [this](int percent) { readHrefThenTell(QString::number(percent) + QLatin1Char('%')); });
    connect(page(), &QWebEnginePage::linkHovered, this, [this](const QString& url) { readHrefThenTell(url); });
    // A click on a link to a new fragment of the same page starts no load: only
    // the address changes, and the channel pick must still hear of it.
    connect(page(), &QWebEnginePage::urlChanged, this, [this](const QUrl& url) { readHrefThenTell(url.toString()); });
}

QtWebPane::~QtWebPane() {
    // The page answers scripts still under way as it goes: nobody may hear of it.
    onStatusTextChange = nullptr;
    onNavigateError = nullptr;
    onLoadEnd = nullptr;
    onKeyPress = nullptr;
    delete page();
}

void QtWebPane::navigate(const QString& address) {
    // Busy from the call on, as the load starts only later in the event loop.
    busy_ = true;
    ++loads_;
    load(QUrl(address));
}

void QtWebPane::checkFramesThenFinish(int load) {
    // Busy until the frames are known, so that a page with a failed frame is never
    // shown before its failure is told.
    page()->runJavaScript(kFailedFrameScript, QWebEngineScript::ApplicationWorld, [this, load](const QVariant& failed) {
        if (load != loads_) return;  // a newer load owns busy_ now
        if (failed.toBool()) navigateError();
        endLoad();
    });
}

void QtWebPane::endLoad() {
    busy_ = false;
    loadEnd();
}

void QtWebPane::readHrefThenTell(const QString& statusText) {
    // The engine hands its addresses over as QUrl, which decodes some escapes
    // ("%41" becomes "A") and changes the case of others; only the page's own
    // location.href has the text exactly. It is read, out of the page's sight,
    // before the change is told, so that a reader of locationUrl() sees it.
    page()->runJavaScript(QStringLiteral("location.href"), QWebEngineScript::ApplicationWorld,
                          [this, statusText](const QVariant& href) {
                              if (href.typeId() == QMetaType::QString) href_ = href.toString();
                              statusTextChange(statusText);
                          });
}

void QtWebPane::runScript(const QString& script, std::function<void(const QVariant& value)> done) {
    page()->runJavaScript(script, QWebEngineScript::MainWorld,
                          [pane = QPointer<QtWebPane>(this), done = std::move(done)](const QVariant& value) {
                              if (pane) done(value);
                          });
}

void QtWebPane::childEvent(QChildEvent* event) {
    if (event->added() && event->child()->isWidgetType()) event->child()->installEventFilter(this);
    QWebEngineView::childEvent(event);
}

bool QtWebPane::eventFilter(QObject* watched, QEvent* event) {
    // The engine turns input methods on for its widget while a field to type in has the
    // focus: then every key is the page's.
    if (event->type() == QEvent::KeyPress && !static_cast<QWidget*>(watched)->testAttribute(Qt::WA_InputMethodEnabled))
        return keyPress(*static_cast<QKeyEvent*>(event));
    return QWebEngineView::eventFilter(watched, event);
}

std::optional<std::string> QtWebPane::locationUrl() const {
    // While a new address is still loading, or has failed, the page still holds
    // the previous document; then the engine's address is the location.
    // toString with these options matches location.href in all but the rare
    // escapes of unreserved letters: a second "#" stays, "%23" stays, spaces and
    // non-ASCII letters stay escaped.
    const QUrl current = url();
    if (href_ && QUrl(*href_) == current) return href_->toStdString();
    return current.toString(QUrl::EncodeSpaces | QUrl::EncodeUnicode).toStdString();
}

}  // namespace lumeq
