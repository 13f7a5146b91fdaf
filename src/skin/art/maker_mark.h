// The maker's picture in the about window.
#pragma once

#include <QImage>

namespace lumeq::skin::art {

// yapimci: 65x74, an "LG" monogram in lit blue over the maker's name on navy.
QImage makerMark();

}  // namespace lumeq::skin::art
