#pragma once
// Times a channel pick on the real engine, as the player makes it (the engine's
// URL written), and counts what disturbs the playback that follows: pictures
// that stop moving and returns to buffering.
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <functional>
#include <string>

namespace lumeq {

class MediaPlayer;
class VideoView;

class PickWatch : public QObject {
public:
    PickWatch(MediaPlayer& media, VideoView& view);

    // Writes the URL and starts the clock. Then tells, in milliseconds from the
    // write: "state N MS" for each play state, "picture MS" for the first frame
    // of the stream on screen.
    void pick(const std::string& url);
    // Starts the clock for a pick the player makes itself (its keys, a click on the list):
    // what the stream playing meanwhile shows is not told, only what follows the opening.
    void expect();
    // Since the pick or the last report: "stability stalls=N rebuffers=M
    // frames=K", where a stall is a gap of more than kStallMs between new frames
    // once the picture shows. Counting starts again from zero.
    QString takeStability();

    std::function<void(const QString&)> tell;

    static constexpr qint64 kStallMs = 200;

private:
    void stateChanged(int state);
    void pictureShown(bool newFrame);
    QString at() const;

    MediaPlayer& media_;
    QElapsedTimer clock_;
    bool opening_ = false;  // an expected pick has not opened yet
    bool playing_ = false;
    bool pictureSeen_ = false;
    qint64 lastFrameNs_ = 0;
    int stalls_ = 0;
    int rebuffers_ = 0;
    int frames_ = 0;
};

}  // namespace lumeq
