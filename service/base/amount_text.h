#pragma once
// Sizes and counts as the notices to the user say them, in Turkish.
#include <QString>

namespace lumeq::service {

// A size limit: "32 MB", or "4096 bayt" below a megabyte.
QString sizeText(qint64 bytes);

// A count: "50.000".
QString countText(qint64 n);

}  // namespace lumeq::service
