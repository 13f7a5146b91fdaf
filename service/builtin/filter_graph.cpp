/*
 * Builds ffmpeg filter strings by escaping each option value twice: first for the option list,
 * then for the graph.
 */
#include "builtin/filter_graph.h"

namespace lumeq::service {

namespace {

QString escapeWith(const QString& text, const QString& special) {
    QString out;
    out.reserve(text.size() * 2);
    for (const QChar c : text) {
        // Backslash is in both special sets, so existing backslashes stay literal. Example: a:b
        // becomes a\:b after the first pass and a\\:b after the second.
        if (special.contains(c)) out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

}  // namespace

QString filter(const QString& name, std::initializer_list<FilterOption> options) {
    QStringList parts;
    for (const FilterOption& option : options) {
        const QString inOptionList = escapeWith(option.value, QStringLiteral("\\':"));
        parts << option.name + QLatin1Char('=') + escapeWith(inOptionList, QStringLiteral("\\'[],;"));
    }
    // A filter without options is just its name, with no equals sign.
    return parts.isEmpty() ? name : name + QLatin1Char('=') + parts.join(QLatin1Char(':'));
}

QString filterChain(const QStringList& filters) {
    return filters.join(QLatin1Char(','));
}

}  // namespace lumeq::service
