/*
 * Reads the list page's embedded JSON the way its script would. The groups array is taken from the
 * script element with id veri, and listedChannels and listedRows both walk that same array in page
 * order.
 */
#include "list_page_data.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

namespace lumeq::service {

namespace {

QJsonArray groupsOf(const QByteArray& page) {
    static const QByteArray open = "<script type=\"application/json\" id=\"veri\">";
    const qsizetype start = page.indexOf(open);
    // No data block means no groups, so both readers return empty lists.
    if (start < 0) return {};
    const qsizetype from = start + open.size();
    // Takes the text up to the next closing script tag; JSON that fails to parse or lacks groups
    // also gives an empty array.
    return QJsonDocument::fromJson(page.mid(from, page.indexOf("</script>", from) - from))[QStringLiteral("groups")].toArray();
}

}  // namespace

std::vector<ListedChannel> listedChannels(const QByteArray& page, const QString& pageAddress) {
    std::vector<ListedChannel> channels;
    for (const QJsonValue group : groupsOf(page))
        for (const QJsonValue channel : group[QStringLiteral("channels")].toArray()) {
            const QString link = channel[QStringLiteral("link")].toString();
            channels.push_back({channel[QStringLiteral("name")].toString(), pageAddress + QLatin1Char('#') + link, link});
        }
    return channels;
}

QStringList listedRows(const QByteArray& page) {
    QStringList rows;
    for (const QJsonValue group : groupsOf(page)) {
        rows += group[QStringLiteral("name")].toString();
        for (const QJsonValue channel : group[QStringLiteral("channels")].toArray()) rows += channel[QStringLiteral("name")].toString();
    }
    return rows;
}

}  // namespace lumeq::service
