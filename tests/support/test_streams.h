#pragma once
// Media made at test time with ffmpeg in a temporary folder: short clips of a
// plain colour with a tone, and a live HLS stream written by a running
// `ffmpeg -re` that keeps only its last few segments, stopped at teardown.
// Everything is small (160x120, 10 frames a second, a key frame every second)
// and encoded with the fastest settings.
#include <QColor>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <chrono>

namespace lumeq::test {

struct Clip {
    double seconds = 3;
    QColor colour = QColor(0x20, 0xc0, 0x40);
    QString title;       // the container's title tag, when not empty
    bool video = true;   // false: sound alone
};

class TestStreams {
public:
    TestStreams();
    ~TestStreams();
    TestStreams(const TestStreams&) = delete;
    TestStreams& operator=(const TestStreams&) = delete;

    QString root() const { return dir_.path(); }
    QString pathOf(const QString& relativePath) const { return dir_.filePath(relativePath); }

    // Writes the clip to root()/relativePath; the extension picks the container
    // (.ts MPEG-TS, .mkv Matroska, .aac ADTS or .mp3 for sound alone). False,
    // with ffmpeg's words in error(), when ffmpeg fails.
    bool makeClip(const QString& relativePath, const Clip& clip);

    // Writes a Matroska clip of the colour with two sound tracks, Turkish
    // ("Türkçe", a 440 Hz tone) and English ("English", 880 Hz, marked the
    // stream's default), and two subtitle tracks, Turkish ("Türkçe altyazı",
    // marked default) and English ("Yabancı sözler", forced).
    bool makeTracksClip(const QString& relativePath, double seconds, const QColor& colour);

    // Starts the live stream root()/relativeDir/index.m3u8 (one-second
    // segments, five listed) and returns once three segments are listed, or
    // false when that has not happened within `wait`.
    bool startLiveHls(const QString& relativeDir, const QColor& colour,
                      std::chrono::milliseconds wait);

    const QString& error() const { return error_; }

private:
    bool runFfmpeg(const QStringList& args);

    QTemporaryDir dir_;
    QProcess live_;
    QString error_;
};

}  // namespace lumeq::test
