#include "playlists/pls_playlist.h"

#include <QHash>

#include <vector>

namespace lumeq::service {

namespace {

// "File12" with prefix "file" gives "12"; nothing when the key is not prefix + digits.
QString numberAfter(QStringView key, QLatin1StringView prefix) {
    if (!key.startsWith(prefix, Qt::CaseInsensitive) || key.size() == prefix.size()) return {};
    QString number = key.mid(prefix.size()).toString();
    for (const QChar c : number)
        if (c < u'0' || c > u'9') return {};
    // "File01" and "Title1" are one entry.
    while (number.size() > 1 && number.startsWith(u'0')) number.remove(0, 1);
    return number;
}

}  // namespace

void parsePls(PlaylistLines& lines, PlaylistBuilder& builder) {
    std::vector<QString> order;           // the numbers, in the order of their FileN lines
    QHash<QString, QString> addresses;    // number → address
    QHash<QString, QString> titles;       // number → name
    while (const std::optional<QStringView> next = lines.next()) {
        const QStringView line = *next;
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#') || line.startsWith(u'[')) continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals <= 0) {
            builder.skipLine();
            continue;
        }
        const QStringView key = line.left(equals).trimmed();
        const QStringView value = line.mid(equals + 1).trimmed();
        // A number given twice keeps its first line, so that the entries keep the file's order.
        // Addresses and titles beyond what the builder takes are not kept: a list of a million
        // FileN lines would fill the tables for nothing (the builder says it was full).
        if (const QString n = numberAfter(key, QLatin1StringView("file")); !n.isEmpty()) {
            if (addresses.contains(n)) {
                builder.skipLine();
                continue;
            }
            if (std::ssize(order) == builder.maxEntries()) continue;
            order.push_back(n);
            addresses.insert(n, value.toString());
        } else if (const QString t = numberAfter(key, QLatin1StringView("title")); !t.isEmpty()) {
            if (!titles.contains(t) && titles.size() < builder.maxEntries()) titles.insert(t, value.toString());
        }  // Length, NumberOfEntries, Version: nothing an entry needs
    }
    for (const QString& n : order) {
        PlaylistEntry entry;
        entry.address = addresses.value(n);
        entry.name = titles.take(n);
        if (!builder.add(std::move(entry))) return;
    }
    for (qsizetype i = 0; i < titles.size(); ++i) builder.skipLine();  // names of no address
}

}  // namespace lumeq::service
