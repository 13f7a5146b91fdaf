/*
 * Rewrites an HLS playlist line by line so each fetchable URI points through the relay, and tells
 * a playlist from other responses. Each line keeps its own CR, so the line endings come out as
 * they went in.
 */
#include "relay/hls_rewrite.h"

#include <QRegularExpression>

#include <optional>

namespace lumeq::service {

namespace {

// The address a URI of the playlist stands for, or nothing when the relay cannot fetch it.
std::optional<QUrl> webAddress(const QUrl& base, const QString& uri) {
    const QUrl resolved = base.resolved(QUrl(uri.trimmed()));
    if (!resolved.isValid() || (resolved.scheme() != QLatin1String("http") && resolved.scheme() != QLatin1String("https")))
        return std::nullopt;
    return resolved;
}

}  // namespace

QByteArray rewriteHlsPlaylist(const QByteArray& playlist, const QUrl& base,
                              const std::function<QString(const QUrl&)>& relayed) {
    // Static, so the pattern is compiled once; group 1 is the quoted value, without its quotes.
    static const QRegularExpression uriAttribute(QStringLiteral(R"re(URI="([^"]*)")re"));
    QByteArray rewritten;
    for (QByteArray line : playlist.split('\n')) {
        const bool crlf = line.endsWith('\r');
        if (crlf) line.chop(1);
        QString text = QString::fromUtf8(line);
        if (text.startsWith(QLatin1Char('#'))) {
            QString tag;
            qsizetype done = 0;
            for (auto it = uriAttribute.globalMatch(text); it.hasNext();) {
                const QRegularExpressionMatch match = it.next();
                const std::optional<QUrl> address = webAddress(base, match.captured(1));
                // The text between matches is copied unchanged, and only the quoted value is
                // replaced, so the quotes and the other attributes stay as they were.
                tag += text.mid(done, match.capturedStart(1) - done) + (address ? relayed(*address) : match.captured(1));
                done = match.capturedEnd(1);
            }
            text = tag + text.mid(done);
        } else if (!text.trimmed().isEmpty()) {
            // Blank lines are kept as they are, and a line whose URI is not http or https stays as
            // written.
            if (const std::optional<QUrl> address = webAddress(base, text)) text = relayed(*address);
        }
        rewritten += text.toUtf8() + (crlf ? "\r\n" : "\n");
    }
    rewritten.chop(1);  // the line break added after the last piece, which had none
    return rewritten;
}

bool isHlsPlaylist(const QByteArray& contentType, const QByteArray& start) {
    const QByteArray type = contentType.toLower();
    // The type is lower-cased before the check; failing that, a body beginning with "#EXTM3U"
    // after leading whitespace counts.
    return type.contains("mpegurl") || start.trimmed().startsWith("#EXTM3U");
}

}  // namespace lumeq::service
