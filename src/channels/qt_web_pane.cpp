#include "channels/qt_web_pane.h"

#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>

namespace lumeq {

QtWebPane::QtWebPane(QWebEngineProfile& profile, QWidget* parent) : QWebEngineView(parent) {
    setPage(new QWebEnginePage(&profile, this));
    // The engine's own error page speaks English; the list window has its own way
    // of telling that the service cannot be reached.
    settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);

    // Busy and failures come from the page's own load notices. Qt WebEngine tells
    // only of the page's own navigation, not of its frames'.
    connect(page(), &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        busy_ = info.status() == QWebEngineLoadingInfo::LoadStartedStatus;
        if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus) navigateError();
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
    delete page();
}

void QtWebPane::navigate(const QString& address) {
    // Busy from the call on, as the load starts only later in the event loop.
    busy_ = true;
    load(QUrl(address));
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
