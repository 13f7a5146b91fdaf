// The background strips, the separator, the resize grip and the volume gauge.
#pragma once

#include <QImage>

namespace lumeq::skin::art {

QImage titleArt();       // art_ust: 1x146, white top row, then grey 228 down to 203
QImage middleStrip();    // art_orta: 2x1, grey 203
QImage lowerArt();       // art_alt: 1x146, grey 203 down to 178, bottom row 127
QImage bottomBar();      // alt_bar: 1x29, grey 182 down to 178, last row 127
QImage separator();      // ayrac: 2x22, an engraved vertical line
QImage resizeGrip();     // grip: 15x14, diagonal ribs towards the lower right corner
QImage volumeGauge();    // ses_gosterge: 31x18, a wedge widening to the right

}  // namespace lumeq::skin::art
