#pragma once
// A tiny HTTP server on 127.0.0.1 serving pages set by the test. A page can be
// held: its request is answered only when the test releases it, so a test can
// look at a window while its page is still loading.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

namespace lumeq::test {

class PageServer : public QObject {
public:
    PageServer();

    // http://127.0.0.1:<port> followed by path.
    QString url(const QString& path) const;
    void setPage(const QString& path, const QByteArray& html, int status = 200);
    void hold(const QString& path);
    void release(const QString& path);
    int requestCount(const QString& path) const { return requests_.value(path); }

private:
    struct Page {
        QByteArray html;
        int status = 200;
        bool held = false;
    };

    void readRequest(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const QString& path);

    QTcpServer server_;
    QHash<QString, Page> pages_;
    QHash<QString, int> requests_;
    QList<QPair<QPointer<QTcpSocket>, QString>> waiting_;
};

}  // namespace lumeq::test
