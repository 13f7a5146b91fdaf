/*
 * Folds channel names for comparison: foldedName lowers case, merges the Turkish i's and collapses
 * spaces; searchKey first strips accents by decomposing to NFD and dropping non-spacing marks,
 * then folds.
 */
#include "base/name_fold.h"

namespace lumeq::service {

QString foldedName(const QString& name) {
    QString folded;
    folded.reserve(name.size());
    bool spacePending = false;
    for (const QChar c : name) {
        if (c.isSpace()) {
            // Leading and trailing spaces never add one: "  A  B " folds to "a b".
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

QString searchKey(const QString& name) {
    const QString decomposed = name.normalized(QString::NormalizationForm_D);
    QString bare;
    bare.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing) bare += c;
    return foldedName(bare);
}

}  // namespace lumeq::service
