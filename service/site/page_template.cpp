/*
 * Reads the templates built in under :/pages/ and fills their {{key}} marks with values, which
 * htmlEscape makes HTML-safe first.
 */
#include "site/page_template.h"

#include <QFile>

namespace lumeq::service {

QString htmlEscape(const QString& text) {
    // toHtmlEscaped leaves single quotes alone; they are escaped too, so values also hold in
    // single-quoted attributes.
    return text.toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&#39;"));
}

QString fillTemplate(QString text, const QHash<QString, QString>& values) {
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        text.replace(QStringLiteral("{{") + it.key() + QStringLiteral("}}"), it.value());
    return text;
}

QString pageTemplate(const QString& fileName) {
    QFile file(QStringLiteral(":/pages/") + fileName);
    const bool opened = file.open(QIODevice::ReadOnly);
    // Only debug builds check this; otherwise a missing template reads as empty text.
    Q_ASSERT_X(opened, "pageTemplate", "every template is built into the program");
    return QString::fromUtf8(file.readAll());
}

}  // namespace lumeq::service
