#pragma once
// Playlists come from every kind of editor and server: UTF-8 with or without a byte-order
// mark, UTF-16 from Windows Notepad, or the Turkish Windows code page.
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

namespace lumeq::service {

// The text of a playlist file: by its byte-order mark when it has one, else as UTF-8 when the
// bytes are valid UTF-8, else as Windows-1254 (Latin-1 but for ğ Ğ ı İ ş Ş and the typographic
// signs in 0x80-0x9F), or Latin-1 where the platform has no Windows-1254.
QString playlistText(QByteArrayView bytes);

// A playlist's lines, one at a time, whatever ends them (\n, \r\n or a lone \r), without the
// spaces around them: a list of millions of lines is walked, never held as a string each.
class PlaylistLines {
public:
    // A line longer than this is cut there: no entry needs more, and the rest would only be work.
    static constexpr qsizetype kMaxLineLength = 64 * 1024;

    // text: outlives the lines. At most maxLines lines are given.
    PlaylistLines(QStringView text, qsizetype maxLines);

    // The next line; nothing at the text's end, or once maxLines lines have been given.
    std::optional<QStringView> next();
    // True once a line was asked for beyond maxLines while the text went on.
    bool cut() const { return cut_; }

private:
    QStringView text_;
    qsizetype maxLines_;
    qsizetype at_ = 0;
    qsizetype given_ = 0;
    bool cut_ = false;
};

}  // namespace lumeq::service
