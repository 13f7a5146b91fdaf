#pragma once
// The service's pages in UTF-8, with every address built for the host the page was asked for.
#include <QByteArray>

#include "builtin/stream_addresses.h"

namespace lumeq::service {

// The guide in the browser: channels down, time across; a click on one plays it in the player.
QByteArray homePage();
// The channel list, drawn by its script from the list's JSON (channelListJson): given here, in
// the page, for its first paint, or fetched by the page when data is empty. Each channel is a link
// to the page's own address, "#" and the channel's stream address.
QByteArray listPage(const QByteArray& data);
// The script the list page and the guide share: /livetv/channels.js.
QByteArray channelsScript();
QByteArray advertPage();
QByteArray helpPage(const Endpoints& endpoints);
// The maker's site; it links back to the service's home page.
QByteArray makerPage(const Endpoints& service);
QByteArray notFoundPage();

}  // namespace lumeq::service
