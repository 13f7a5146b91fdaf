#pragma once
// The channel links of the list page, read from the data it brings for its script, made as the
// script makes them: the page's own address, "#" and the channel's link.
#include <QByteArray>
#include <QString>

#include <vector>

namespace lumeq::service {

struct ListedChannel {
    QString name;
    QString href;
    QString stream;  // what follows the first "#"
};

// The channels in the page's order, as they are linked on the page shown at pageAddress (its
// address without a fragment); none when the page brings no data.
std::vector<ListedChannel> listedChannels(const QByteArray& page, const QString& pageAddress);

}  // namespace lumeq::service
