#include "page_script.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace lumeq::service {

QJsonValue evaluate(QWebEngineView& view, const QString& body) {
    QJsonValue result;
    bool done = false;
    view.page()->runJavaScript(QStringLiteral("JSON.stringify({v: (() => { %1 })()})").arg(body), [&](const QVariant& value) {
        result = QJsonDocument::fromJson(value.toString().toUtf8()).object().value(QStringLiteral("v"));
        done = true;
    });
    const QDeadlineTimer deadline(20000);
    while (!done && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return result;
}

bool waitFor(QWebEngineView& view, const QString& condition, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (evaluate(view, QStringLiteral("return !!(%1);").arg(condition)).toBool()) return true;
        QTest::qWait(100);
    }
    return false;
}

}  // namespace lumeq::service
