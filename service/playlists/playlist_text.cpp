/*
 * Decodes a playlist's bytes to text and walks that text line by line as views into it, so no line
 * is copied; the text must outlive the PlaylistLines reading it.
 */
#include "playlists/playlist_text.h"

#include <QStringDecoder>
#include <QUtf8StringView>

namespace lumeq::service {

QString playlistText(QByteArrayView bytes) {
    if (const auto marked = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*marked);  // skips the mark
        return decoder(bytes);
    }
    if (QUtf8StringView(bytes).isValidUtf8()) return QString::fromUtf8(bytes);
    // Reached only for bytes with no byte-order mark that are not valid UTF-8.
    QStringDecoder turkish("windows-1254");
    return turkish.isValid() ? QString(turkish(bytes)) : QString::fromLatin1(bytes);
}

PlaylistLines::PlaylistLines(QStringView text, qsizetype maxLines) : text_(text), maxLines_(maxLines) {}

std::optional<QStringView> PlaylistLines::next() {
    if (at_ >= text_.size()) return std::nullopt;
    if (given_ == maxLines_) {
        cut_ = true;
        return std::nullopt;
    }
    qsizetype end = at_;
    while (end < text_.size() && text_[end] != u'\n' && text_[end] != u'\r') ++end;
    const QStringView line = text_.sliced(at_, std::min(end - at_, kMaxLineLength)).trimmed();
    // A \r\n pair is stepped over as one line end, so it yields no empty line between; the
    // position moves past the whole line even when the view was cut at kMaxLineLength.
    at_ = end + (end + 1 < text_.size() && text_[end] == u'\r' && text_[end + 1] == u'\n' ? 2 : 1);
    ++given_;
    return line;
}

}  // namespace lumeq::service
