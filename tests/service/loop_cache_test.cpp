/*
 * Tests LoopCache against the ffmpeg found on the search path. An encoding is made once, and a
 * second cache over the same folder hands back the same file without writing it again. A changed
 * recipe maps to a different file name, built from the folder, the recipe's name and its
 * extension. A failing encoding emits failed with a message naming the bad input and leaves no
 * file behind. Asynchronous results are awaited by running the event loop through waitFor or
 * QSignalSpy::wait.
 */
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "builtin/loop_cache.h"

namespace lumeq::service {

namespace {

// Looked up once, at static initialisation; every cache in these tests runs this program.
const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));

// A recipe of name, extension and ffmpeg arguments that generate a sine tone of the given length
// as MP3. Changing only the length string changes the recipe, which AChangedRecipeIsANewLoop
// relies on.
LoopRecipe tone(const QString& seconds) {
    return {QStringLiteral("tone"), QStringLiteral(".mp3"),
            {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("sine=d=") + seconds,
             QStringLiteral("-c:a"), QStringLiteral("libmp3lame"), QStringLiteral("-f"), QStringLiteral("mp3")}};
}

// Waits on the event loop until the flag is set or the time is up.
bool waitFor(const bool& done, int timeoutMs = 60000) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!done && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return done;
}

TEST(LoopCache, EncodesOnceAndHandsTheSameFileToLaterStarts) {
    QTemporaryDir folder;
    QString encoded;
    bool done = false;
    LoopCache first(folder.path(), ffmpeg);
    first.ensure(tone(QStringLiteral("0.2")), [&](const QString& file) {
        encoded = file;
        done = true;
    });
    // ASSERT rather than EXPECT, because without an encoded file the rest of the test has nothing
    // to compare.
    ASSERT_TRUE(waitFor(done));
    ASSERT_TRUE(QFileInfo(encoded).size() > 0);
    // Kept to show later that the second cache did not write the file again.
    const QDateTime written = QFileInfo(encoded).lastModified();

    QString cached;
    LoopCache later(folder.path(), ffmpeg);
    // No wait here: the test expects the callback to run before ensure returns, because the file
    // already exists.
    later.ensure(tone(QStringLiteral("0.2")), [&](const QString& file) { cached = file; });
    EXPECT_EQ(cached, encoded) << "a cached loop is handed over at once";
    EXPECT_EQ(QFileInfo(cached).lastModified(), written);
    // Exactly one file remains in the folder, so neither cache left a temporary or second copy.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QFileInfo(encoded).fileName()});
}

TEST(LoopCache, AChangedRecipeIsANewLoop) {
    // No folder is created; fileFor is expected to build the path from the folder, the recipe name
    // and the extension alone.
    LoopCache cache(QStringLiteral("/nowhere"), ffmpeg);
    EXPECT_NE(cache.fileFor(tone(QStringLiteral("0.2"))), cache.fileFor(tone(QStringLiteral("0.3"))));
    EXPECT_TRUE(cache.fileFor(tone(QStringLiteral("0.2"))).startsWith(QStringLiteral("/nowhere/tone-")));
    EXPECT_TRUE(cache.fileFor(tone(QStringLiteral("0.2"))).endsWith(QStringLiteral(".mp3")));
}

TEST(LoopCache, AFailedEncodingSaysWhyAndLeavesNothingBehind) {
    QTemporaryDir folder;
    LoopCache cache(folder.path(), ffmpeg);
    QSignalSpy failed(&cache, &LoopCache::failed);
    bool ready = false;
    // ffmpeg is expected to fail on this input source, so the ready callback must not run and
    // failed must carry text mentioning the source.
    cache.ensure({QStringLiteral("broken"), QStringLiteral(".ts"),
                  {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("nosuchsource")}},
                 [&](const QString&) { ready = true; });
    ASSERT_TRUE(failed.wait(60000));
    EXPECT_FALSE(ready);
    EXPECT_TRUE(failed.at(0).at(0).toString().contains(QStringLiteral("nosuchsource"))) << failed.at(0).at(0).toString().toStdString();
    // Whatever the failed run wrote must have been removed.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

}  // namespace

}  // namespace lumeq::service
