// A pick from a 48 kHz channel to a 44.1 kHz station must not close the sound
// output and try each audio driver again: with the engine's own options the
// output opened for the first stream carries the next one too. Read from
// libmpv's own log, on a core of the test's own with the player's options.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <mpv/client.h>

#include <chrono>
#include <string>

#include "playback/engine_options.h"
#include "support/loopback_http_server.h"

namespace lumeq::test {
namespace {

using Clock = std::chrono::steady_clock;

bool makeTone(const QString& path, int sampleRate, QString* error) {
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    ffmpeg.start("ffmpeg", {"-hide_banner", "-loglevel", "error", "-nostdin", "-y", "-f", "lavfi", "-i",
                            QString("sine=frequency=440:sample_rate=%1").arg(sampleRate), "-t", "3", "-ac", "2",
                            "-c:a", "libmp3lame", path});
    if (ffmpeg.waitForFinished(60000) && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0)
        return true;
    *error = ffmpeg.errorString() + ": " + QString::fromLocal8Bit(ffmpeg.readAll());
    return false;
}

class SoundOutputTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        QString error;
        ASSERT_TRUE(makeTone(folder_.filePath("tv.mp3"), 48000, &error)) << error.toStdString();
        ASSERT_TRUE(makeTone(folder_.filePath("radio.mp3"), 44100, &error)) << error.toStdString();
        server_ = std::make_unique<LoopbackHttpServer>(folder_.path());
        ASSERT_NE(server_->port(), 0);
        mpv_ = mpv_create();
        ASSERT_NE(mpv_, nullptr);
        configure(mpv_, {});
        mpv_set_option_string(mpv_, "vo", "null");
        ASSERT_GE(mpv_initialize(mpv_), 0);
        mpv_request_log_messages(mpv_, "v");
    }

    void TearDown() override {
        if (mpv_) mpv_terminate_destroy(mpv_);
    }

    // Loads the address and waits until its sound plays; false when it fails
    // first. Counts the sound outputs opened meanwhile.
    bool play(const std::string& url) {
        const char* args[] = {"loadfile", url.c_str(), "replace", nullptr};
        if (mpv_command(mpv_, args) < 0) return false;
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        while (Clock::now() < deadline) {
            const mpv_event* event = mpv_wait_event(mpv_, 1);
            // Log lines come in order among themselves but may trail the events: a line
            // printed now comes after every line about the start of the sound.
            if (event->event_id == MPV_EVENT_PLAYBACK_RESTART) {
                const char* mark[] = {"print-text", kMark, nullptr};
                if (mpv_command(mpv_, mark) < 0) return false;
                continue;
            }
            // The stream replaced ends with "stop"; this one failing ends with an error.
            if (event->event_id == MPV_EVENT_END_FILE
                && static_cast<const mpv_event_end_file*>(event->data)->reason == MPV_END_FILE_REASON_ERROR)
                return false;
            if (event->event_id != MPV_EVENT_LOG_MESSAGE) continue;
            const auto* message = static_cast<const mpv_event_log_message*>(event->data);
            if (std::string(message->prefix) != "cplayer") continue;
            const std::string text = message->text;
            if (text.rfind(kMark, 0) == 0) return true;
            if (text.rfind("AO: [", 0) == 0) ++outputsOpened_;
        }
        return false;
    }

    static constexpr const char* kMark = "sound-output-test: playing";
    QTemporaryDir folder_;
    std::unique_ptr<LoopbackHttpServer> server_;
    mpv_handle* mpv_ = nullptr;
    int outputsOpened_ = 0;
};

TEST_F(SoundOutputTest, OneOutputCarriesStreamsOfDifferentSampleRates) {
    ASSERT_TRUE(play(server_->url("tv.mp3")));
    ASSERT_EQ(outputsOpened_, 1) << "the first stream opens the sound output";
    ASSERT_TRUE(play(server_->url("radio.mp3")));
    double rate = 0;
    ASSERT_GE(mpv_get_property(mpv_, "audio-params/samplerate", MPV_FORMAT_DOUBLE, &rate), 0);
    EXPECT_EQ(rate, 44100) << "not the station's own sound";
    EXPECT_EQ(outputsOpened_, 1) << "the sound output was opened again for the station";
}

}  // namespace
}  // namespace lumeq::test
