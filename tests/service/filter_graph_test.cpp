/*
 * Checks what filter and filterChain build by running the real ffmpeg: a value put into frame
 * metadata must be printed back exactly as given, and two filters must join with a comma and their
 * options with colons.
 */
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "builtin/filter_graph.h"

namespace lumeq::service {

namespace {

// Runs the real ffmpeg on a graph that stores the value as frame metadata and prints it back:
// what ffmpeg read after both levels of unescaping.
QString valueAsFfmpegReadsIt(const QString& value) {
    // A 16x16 colour source lasting 0.04 s gives frames for the metadata filters: the first adds
    // key k with the value, the second prints it to stderr.
    const QString graph = filterChain({filter(QStringLiteral("color"), {{QStringLiteral("s"), QStringLiteral("16x16")},
                                                                       {QStringLiteral("d"), QStringLiteral("0.04")}}),
                                       filter(QStringLiteral("metadata"), {{QStringLiteral("mode"), QStringLiteral("add")},
                                                                           {QStringLiteral("key"), QStringLiteral("k")},
                                                                           {QStringLiteral("value"), value}}),
                                       filter(QStringLiteral("metadata"), {{QStringLiteral("mode"), QStringLiteral("print")}})});
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), {QStringLiteral("-hide_banner"), QStringLiteral("-nostdin"), QStringLiteral("-f"),
                                            QStringLiteral("lavfi"), QStringLiteral("-i"), graph, QStringLiteral("-f"),
                                            QStringLiteral("null"), QStringLiteral("-")});
    // Waits up to a minute; if ffmpeg does not run or prints no k line, the capture is empty and
    // the comparison fails.
    ffmpeg.waitForFinished(60000);
    // Captures the rest of the line after "] k=", the value as ffmpeg holds it; static so the
    // pattern is compiled once.
    static const QRegularExpression printed(QStringLiteral("\\] k=(.*)$"), QRegularExpression::MultilineOption);
    return printed.match(QString::fromUtf8(ffmpeg.readAllStandardError())).captured(1);
}

TEST(FilterGraph, ValuesReachFfmpegUnchanged) {
    // Spaces, non-ASCII letters, and characters with meaning in filter graphs: colon, comma,
    // semicolon, brackets, quote and backslash.
    for (const QString& value : {QStringLiteral("Lumeq Haber"), QStringLiteral("Çocuk Kanalı"),
                                 QStringLiteral("DejaVu Sans:bold"), QStringLiteral("w-mod(t*64,w+tw)"),
                                 QStringLiteral("a:b,c;d[e]f'g\\h")}) {
        SCOPED_TRACE(value.toStdString());
        EXPECT_EQ(valueAsFfmpegReadsIt(value), value);
    }
}

TEST(FilterGraph, FiltersJoinIntoAChain) {
    EXPECT_EQ(filterChain({filter(QStringLiteral("null"), {}),
                           filter(QStringLiteral("scale"), {{QStringLiteral("w"), QStringLiteral("32")},
                                                            {QStringLiteral("h"), QStringLiteral("18")}})}),
              QStringLiteral("null,scale=w=32:h=18"));
}

}  // namespace

}  // namespace lumeq::service
