#pragma once
// Playlists come from every kind of editor and server: UTF-8 with or without a byte-order
// mark, UTF-16 from Windows Notepad, or the Turkish Windows code page.
#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace lumeq::service {

// The text of a playlist file: by its byte-order mark when it has one, else as UTF-8 when the
// bytes are valid UTF-8, else as Windows-1254 (Latin-1 but for ğ Ğ ı İ ş Ş and the typographic
// signs in 0x80-0x9F), or Latin-1 where the platform has no Windows-1254.
QString playlistText(QByteArrayView bytes);

// Its lines, whatever ends them (\n, \r\n or a lone \r), without the spaces around them.
QStringList playlistLines(const QString& text);

}  // namespace lumeq::service
