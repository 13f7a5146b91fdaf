#pragma once
// Filling in the page templates that are built into the program (pages/).
#include <QHash>
#include <QString>

namespace lumeq::service {

// Text made safe to stand in HTML text and in quoted attribute values.
QString htmlEscape(const QString& text);

// The text with every "{{key}}" replaced by its value. Values go in as given: escape them first.
QString fillTemplate(QString text, const QHash<QString, QString>& values);

// A page template shipped inside the program, from pages/.
QString pageTemplate(const QString& fileName);

}  // namespace lumeq::service
