#include "net/web_address.h"

namespace lumeq::service {

bool isWebAddress(const QString& text) {
    return text.startsWith(u"http://", Qt::CaseInsensitive) || text.startsWith(u"https://", Qt::CaseInsensitive);
}

}  // namespace lumeq::service
