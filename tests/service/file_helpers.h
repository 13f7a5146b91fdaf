#pragma once
// Files and bytes for the playlist and guide tests.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace lumeq::service::test {

QByteArray fileBytes(const QString& path);
void writeFile(const QString& path, const QByteArray& bytes);

// The bytes packed by the real gzip, as guide servers pack their files.
QByteArray gzipped(const QByteArray& bytes);

// Texts as gtest prints them readably.
std::vector<std::string> texts(const QStringList& list);

}  // namespace lumeq::service::test
