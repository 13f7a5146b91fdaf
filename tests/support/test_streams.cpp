/*
 * Builds ffmpeg command lines from shared pieces: lavfi colour and tone inputs, plus H.264 and AAC
 * or MP3 settings. makeClip and makeTracksClip each write one file and wait for ffmpeg through
 * runFfmpeg. startLiveHls leaves an ffmpeg running in live_ until the destructor kills it. A
 * failure puts ffmpeg's output, or the file that could not be written, in error_.
 */
#include "support/test_streams.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>

namespace lumeq::test {

namespace {

QStringList colourInput(const QColor& colour) {
    return {"-f", "lavfi", "-i", QStringLiteral("color=c=%1:size=160x120:rate=10").arg(colour.name())};
}

QStringList toneInput() { return {"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100"}; }

QStringList videoCodec() {
    // At the inputs' 10 frames a second, "-g 10" gives one key frame a second, matching the
    // one-second HLS segments.
    return {"-c:v", "libx264", "-preset", "ultrafast", "-tune", "zerolatency", "-g", "10",
            "-pix_fmt", "yuv420p"};
}

// AAC, but MP3 for an .mp3 file (its title goes in an ID3 tag).
QStringList audioCodec(const QString& target) {
    return {"-c:a", target.endsWith(".mp3") ? "libmp3lame" : "aac", "-b:a", "32k"};
}

// ffmpeg's metadata file holding the title: a title of any length fits in it,
// where the command line has a limit.
bool writeTitleFile(const QString& path, const QString& title) {
    QString escaped;
    for (const QChar c : title) {
        // Backslash-escapes the characters ffmetadata treats as special, so "a=b" is written as
        // "a\=b".
        if (c == '=' || c == ';' || c == '#' || c == '\\' || c == '\n') escaped += '\\';
        escaped += c;
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write((";FFMETADATA1\ntitle=" + escaped + "\n").toUtf8()) > 0;
}

}  // namespace

TestStreams::TestStreams() {
    live_.setProcessChannelMode(QProcess::MergedChannels);
    // A test program that dies (a crash, a timeout) must leave no encoder running.
    live_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

TestStreams::~TestStreams() {
    // Only a running live encoder is killed, and the destructor waits up to ten seconds for it to
    // end.
    if (live_.state() != QProcess::NotRunning) {
        live_.kill();
        live_.waitForFinished(10000);
    }
}

bool TestStreams::makeClip(const QString& relativePath, const Clip& clip) {
    const QString target = pathOf(relativePath);
    QDir().mkpath(QFileInfo(target).path());
    QStringList args = {"-hide_banner", "-loglevel", "error", "-nostdin", "-y"};
    if (clip.video) args << colourInput(clip.colour);
    args << toneInput();
    if (!clip.title.isEmpty()) {
        const QString titleFile = target + ".title";
        if (!writeTitleFile(titleFile, clip.title)) {
            error_ = "cannot write " + titleFile;
            return false;
        }
        // The input index follows the order above: colour 0, tone 1, title file 2; without video,
        // tone 0 and title file 1.
        args << "-f" << "ffmetadata" << "-i" << titleFile << "-map_metadata" << QString::number(clip.video ? 2 : 1);
    }
    // "-t" ends the otherwise endless lavfi sources.
    args << "-t" << QString::number(clip.seconds);
    if (clip.video) args << videoCodec();
    args << audioCodec(target) << target;
    return runFfmpeg(args);
}

bool TestStreams::makeTracksClip(const QString& relativePath, double seconds, const QColor& colour) {
    const QString target = pathOf(relativePath);
    QDir().mkpath(QFileInfo(target).path());
    // Each subtitle file sits beside the target, as in "a.mkv.tur.srt", with one cue covering the
    // first ten minutes.
    const QString subtitles[] = {target + ".tur.srt", target + ".eng.srt"};
    const char* lines[] = {"Merhaba", "Hello"};
    for (int i = 0; i < 2; ++i) {
        QFile file(subtitles[i]);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(QStringLiteral("1\n00:00:00,000 --> 00:10:00,000\n%1\n").arg(lines[i]).toUtf8()) <= 0) {
            error_ = "cannot write " + subtitles[i];
            return false;
        }
    }
    QStringList args = {"-hide_banner", "-loglevel", "error", "-nostdin", "-y"};
    // Inputs are 0 colour, 1 the 440 Hz tone, 2 the 880 Hz tone, and 3 and 4 the Turkish and
    // English subtitles. Each -map takes one stream from one input, so audio track 0 is the 440 Hz
    // Turkish one.
    args << colourInput(colour) << toneInput() << "-f" << "lavfi" << "-i" << "sine=frequency=880:sample_rate=44100"
         << "-i" << subtitles[0] << "-i" << subtitles[1] << "-map" << "0:v" << "-map" << "1:a" << "-map" << "2:a"
         << "-map" << "3:s" << "-map" << "4:s" << "-t" << QString::number(seconds) << videoCodec()
         << audioCodec(target) << "-c:s" << "srt"
         << "-metadata:s:a:0" << "language=tur" << "-metadata:s:a:0" << "title=Türkçe"
         << "-metadata:s:a:1" << "language=eng" << "-metadata:s:a:1" << "title=English"
         << "-metadata:s:s:0" << "language=tur" << "-metadata:s:s:0" << "title=Türkçe altyazı"
         << "-metadata:s:s:1" << "language=eng" << "-metadata:s:s:1" << "title=Yabancı sözler"
         << "-disposition:a:0" << "0" << "-disposition:a:1" << "default"
         << "-disposition:s:0" << "default" << "-disposition:s:1" << "forced" << target;
    return runFfmpeg(args);
}

bool TestStreams::runFfmpeg(const QStringList& args) {
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    ffmpeg.start("ffmpeg", args);
    // A timeout, a crash and a nonzero exit all count as failure.
    const bool done = ffmpeg.waitForFinished(120000);
    if (done && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0) return true;
    error_ = ffmpeg.errorString() + ": " + QString::fromLocal8Bit(ffmpeg.readAll());
    return false;
}

bool TestStreams::startLiveHls(const QString& relativeDir, const QColor& colour,
                               std::chrono::milliseconds wait) {
    const QString folder = pathOf(relativeDir);
    QDir().mkpath(folder);
    const QString playlist = folder + "/index.m3u8";
    // "-re" comes before each input, so both lavfi sources are read at real-time pace, as a live
    // stream would be.
    QStringList args = {"-hide_banner", "-loglevel", "error", "-nostdin", "-re"};
    args << colourInput(colour) << "-re" << toneInput() << videoCodec() << audioCodec(playlist)
         << "-f" << "hls" << "-hls_time" << "1" << "-hls_list_size" << "5"
         << "-hls_flags" << "delete_segments+temp_file" << playlist;
    live_.start("ffmpeg", args);
    const QDeadlineTimer deadline(wait);
    while (!deadline.hasExpired()) {
        QFile file(playlist);
        // Three #EXTINF lines mean three segments are listed.
        if (file.open(QIODevice::ReadOnly) && file.readAll().count("#EXTINF") >= 3) return true;
        // An ffmpeg that has exited ends the wait before the deadline.
        if (live_.state() == QProcess::NotRunning) break;
        QThread::msleep(50);
    }
    error_ = "no live playlist: " + QString::fromLocal8Bit(live_.readAll());
    return false;
}

}  // namespace lumeq::test
