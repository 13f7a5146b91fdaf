#pragma once
// ffmpeg filter graphs, written with their values escaped, so names with Turkish letters,
// commas and colons go into drawtext safely.
#include <QString>
#include <QStringList>

#include <initializer_list>

namespace lumeq::service {

struct FilterOption {
    QString name;
    QString value;
};

// One filter: "name=key=value:key=value". Each value is escaped once for the option list and
// once more for the graph, as ffmpeg reads them.
QString filter(const QString& name, std::initializer_list<FilterOption> options);

// Filters one after another: "a,b,c".
QString filterChain(const QStringList& filters);

}  // namespace lumeq::service
