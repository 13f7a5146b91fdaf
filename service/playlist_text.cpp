/*
 * Turns raw playlist bytes into text and lines, trying a byte-order mark, then UTF-8, then
 * Windows-1254 or Latin-1.
 */
#include "playlist_text.h"

#include <QStringDecoder>
#include <QUtf8StringView>

namespace lumeq::service {

QString playlistText(QByteArrayView bytes) {
    if (const auto marked = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*marked);  // skips the mark
        return decoder(bytes);
    }
    if (QUtf8StringView(bytes).isValidUtf8()) return QString::fromUtf8(bytes);
    QStringDecoder turkish("windows-1254");
    return turkish.isValid() ? QString(turkish(bytes)) : QString::fromLatin1(bytes);
}

QStringList playlistLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    // The loop runs one past the end so that the text after the last break becomes the final line.
    // A text ending in a break therefore gives a trailing empty line.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != u'\n' && text[i] != u'\r') continue;
        lines += text.mid(start, i - start).trimmed();
        if (i + 1 < text.size() && text[i] == u'\r' && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    return lines;
}

}  // namespace lumeq::service
