#pragma once
// Asking a page shown in Qt WebEngine what its script knows, as the page tests do.
#include <QJsonValue>
#include <QString>

class QWebEngineView;

namespace lumeq::service {

// Runs the body of a function in the page and gives back what it returns, as JSON; null when
// the page has not answered within 20 seconds.
QJsonValue evaluate(QWebEngineView& view, const QString& body);

// Polls the condition, a script expression, until it holds; false when the time is up.
bool waitFor(QWebEngineView& view, const QString& condition, int timeoutMs = 20000);

}  // namespace lumeq::service
