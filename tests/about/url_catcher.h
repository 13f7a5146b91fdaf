/*
 * Stands in for the browser: while it lives, it is the desktop's handler for http and https, and
 * each address handed over is appended to opened as text.
 */
#pragma once
// Catches the addresses handed to the user's browser (QDesktopServices).
#include <QDesktopServices>
#include <QObject>
#include <QUrl>
#include <vector>

namespace lumeq::test {

class UrlCatcher : public QObject {
    Q_OBJECT
public:
    UrlCatcher() {
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
    }
    // Both schemes are unset so no handler is left pointing at a destroyed object.
    ~UrlCatcher() override {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }

    std::vector<QString> opened;

public slots:
    void open(const QUrl& url) { opened.push_back(url.toString()); }
};

}  // namespace lumeq::test
