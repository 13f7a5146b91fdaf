// The pointing hand shown over link pictures.
#pragma once

#include <QImage>

namespace lumeq::skin::art {

// el: 32x32, white hand with a black outline, the index finger's tip at (12, 1).
QImage handPointer();

}  // namespace lumeq::skin::art
