#include "name_fold.h"

namespace lumeq::service {

QString foldedName(const QString& name) {
    QString folded;
    folded.reserve(name.size());
    bool spacePending = false;
    for (const QChar c : name) {
        if (c.isSpace()) {
            spacePending = !folded.isEmpty();
            continue;
        }
        if (spacePending) folded += u' ';
        spacePending = false;
        if (c == u'I' || c == u'ı' || c == u'İ') folded += u'i';
        else if (c == u'\u0307') continue;  // the dot of a decomposed İ
        else folded += c.toLower();
    }
    return folded;
}

}  // namespace lumeq::service
