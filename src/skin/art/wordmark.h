// The service's logo.
#pragma once

#include <QImage>

namespace lumeq::skin::art {

// logo: 91x21 on transparent ground, "Lumeq" in slate with "TV" white on a blue badge.
QImage wordmark();

}  // namespace lumeq::skin::art
