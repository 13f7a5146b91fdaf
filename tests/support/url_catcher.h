#pragma once
// Catches the addresses handed to the user's browser (QDesktopServices), so
// that a test opens no browser and sees what would have been opened.
#include <QObject>
#include <QString>
#include <QUrl>
#include <vector>

namespace lumeq::test {

class UrlCatcher : public QObject {
    Q_OBJECT
public:
    UrlCatcher();
    ~UrlCatcher() override;

    std::vector<QString> opened;

public slots:
    void open(const QUrl& url) { opened.push_back(url.toString()); }
};

}  // namespace lumeq::test
