#include "desktop/mpris_root_adaptor.h"

#include "desktop/mpris_service.h"
#include "ui/product.h"

namespace lumeq {

MprisRootAdaptor::MprisRootAdaptor(MprisService& service) : QDBusAbstractAdaptor(&service), service_(service) {}

QString MprisRootAdaptor::identity() const { return product::caption(); }

// The installed desktop file's name, without ".desktop" (packaging/).
QString MprisRootAdaptor::desktopEntry() const { return QStringLiteral("tv.lumeq.livetv"); }

void MprisRootAdaptor::Raise() { service_.controls().raise(); }

void MprisRootAdaptor::Quit() {
    // After this call's answer has been handed to the bus: the program ends at
    // once, and the caller is still owed a reply.
    QMetaObject::invokeMethod(&service_, [this] { service_.controls().quit(); }, Qt::QueuedConnection);
}

}  // namespace lumeq
