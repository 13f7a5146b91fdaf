#pragma once
// The list page's channels as its script draws them, read from the data the page brings: none
// when it brings none (the user's list, which it fetches).
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace lumeq::service {

struct ListedChannel {
    QString name;
    QString href;
    QString stream;  // what follows the first "#"
};

// The channels in the page's order, linked as the script links them on the page shown at
// pageAddress (its address without a fragment): that address, "#" and the channel's link.
std::vector<ListedChannel> listedChannels(const QByteArray& page, const QString& pageAddress);

// The rows the page draws, in its order: each group's heading, then its channels' names.
QStringList listedRows(const QByteArray& page);

}  // namespace lumeq::service
