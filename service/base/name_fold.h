#pragma once
// Channel names as people and guides write them: "TRT HABER", "Trt Haber", "trt haber".
#include <QString>

namespace lumeq::service {

// A name folded so that spellings of one name compare equal: lower case, the four Turkish
// i's (I ı İ i) one letter, since ASCII-only and Turkish writers of one name disagree on
// them ("BEIN" and "beİn"), and one space between words.
QString foldedName(const QString& name);

// A name as the list page's search compares it: folded as above and without accents, so that
// "cocuk" finds "Çocuk" and "isik" finds "Işık". The page folds what is typed the same way.
QString searchKey(const QString& name);

}  // namespace lumeq::service
