#pragma once
// The service's pages in UTF-8, with every address built for the host the page was asked for.
#include <QByteArray>

#include "builtin/stream_addresses.h"

namespace lumeq::service {

QByteArray homePage(const Endpoints& endpoints);
// Each channel is a link to this page's own address, "#" and the channel's stream address.
QByteArray listPage(const Endpoints& endpoints);
// The list of the user's channels: the page alone, which fetches its channels as JSON.
QByteArray userListPage();
QByteArray advertPage();
QByteArray helpPage(const Endpoints& endpoints);
// The maker's site; it links back to the service's home page.
QByteArray makerPage(const Endpoints& service);
QByteArray notFoundPage();

}  // namespace lumeq::service
