/*
 * Pulls the channel list from the JSON in the page's veri script element, in group then channel
 * order, building each href from the page address, '#' and the channel's link.
 */
#include "list_page_links.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

namespace lumeq::service {

std::vector<ListedChannel> listedChannels(const QByteArray& page, const QString& pageAddress) {
    static const QByteArray open = "<script type=\"application/json\" id=\"veri\">";
    std::vector<ListedChannel> channels;
    const qsizetype start = page.indexOf(open);
    // A page without that script element yields no channels.
    if (start < 0) return channels;
    const qsizetype from = start + open.size();
    const QByteArray data = page.mid(from, page.indexOf("</script>", from) - from);
    for (const QJsonValue group : QJsonDocument::fromJson(data)[QStringLiteral("groups")].toArray())
        for (const QJsonValue channel : group[QStringLiteral("channels")].toArray()) {
            const QString link = channel[QStringLiteral("link")].toString();
            channels.push_back({channel[QStringLiteral("name")].toString(), pageAddress + QLatin1Char('#') + link, link});
        }
    return channels;
}

}  // namespace lumeq::service
