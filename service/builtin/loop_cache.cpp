/*
 * Keeps encoded loop files in a folder, named by a hash of their recipe arguments. ensure()
 * answers at once for an existing file and otherwise queues a job. The one QProcess encodes the
 * front job into a part file, and encoded() renames that into place, calls the job's callback and
 * starts the next job. partFile_ names the file of the latest encoding, which the destructor
 * removes when it has to kill one.
 */
#include "builtin/loop_cache.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include "base/child_process.h"
#include "base/log.h"

namespace lumeq::service {

LoopCache::LoopCache(QString folder, QString ffmpeg, QObject* parent)
    : QObject(parent), folder_(std::move(folder)), ffmpeg_(std::move(ffmpeg)) {
    encoder_.setProgram(ffmpeg_);
    connect(&encoder_, &QProcess::finished, this, &LoopCache::encoded);
    // Only a failure to start is reported here; a run that starts and then fails reaches encoded()
    // through the finished signal.
    connect(&encoder_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) emit failed(QStringLiteral("cannot run %1: %2").arg(ffmpeg_, encoder_.errorString()));
    });
}

LoopCache::~LoopCache() {
    if (encoder_.state() == QProcess::NotRunning) return;
    // Disconnected first, so that the finished signal caused by the kill does not call encoded()
    // on an object being destroyed.
    disconnect(&encoder_, nullptr, this, nullptr);
    encoder_.kill();
    encoder_.waitForFinished();
    QFile::remove(partFile_);
}

QString LoopCache::fileFor(const LoopRecipe& recipe) const {
    // The first 12 hex digits of the SHA-1 of the arguments, joined one per line, go into the
    // name, so any change to a recipe's arguments gives a new file name and an older loop is not
    // picked up.
    const QByteArray hash =
        QCryptographicHash::hash(recipe.arguments.join(QLatin1Char('\n')).toUtf8(), QCryptographicHash::Sha1).toHex();
    return folder_ + QLatin1Char('/') + recipe.stem + QLatin1Char('-') + QString::fromLatin1(hash.left(12))
           + recipe.extension;
}

void LoopCache::ensure(const LoopRecipe& recipe, std::function<void(const QString&)> ready) {
    const QString file = fileFor(recipe);
    if (QFile::exists(file)) {
        logLine(QStringLiteral("loop %1: cached").arg(QDir::toNativeSeparators(file)));
        ready(file);
        return;
    }
    waiting_.push_back({recipe, std::move(ready)});
    // A queue of one means nothing was encoding, so this call starts it; otherwise the running
    // encoding's finish moves on to this job in turn.
    if (waiting_.size() == 1) encodeNext();
}

void LoopCache::encodeNext() {
    if (waiting_.empty()) return;
    const Job& job = waiting_.front();
    // Encoded under a name of its own and renamed when whole, so that neither a stopped
    // encoding nor another copy encoding the same loop leaves a broken file in the cache.
    partFile_ = fileFor(job.recipe) + QStringLiteral(".%1.part").arg(QCoreApplication::applicationPid());
    logLine(QStringLiteral("loop %1: encoding").arg(fileFor(job.recipe)));
    encoder_.setArguments(QStringList{QStringLiteral("-hide_banner"), QStringLiteral("-nostdin"),
                                      QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y")}
                          + job.recipe.arguments + QStringList{partFile_});
    dieWithParent(encoder_);
    encoder_.start();
}

void LoopCache::encoded(int exitCode, QProcess::ExitStatus status) {
    // Copied, because pop_front below destroys the front job before its callback runs.
    const Job job = waiting_.front();
    const QString file = fileFor(job.recipe);
    if (status != QProcess::NormalExit || exitCode != 0) {
        QFile::remove(partFile_);
        emit failed(QStringLiteral("encoding the loop %1 failed: %2")
                        .arg(file, QString::fromUtf8(encoder_.readAllStandardError()).trimmed()));
        return;
    }
    if (!QFile::rename(partFile_, file)) QFile::remove(partFile_);  // another copy was first: use its file
    waiting_.pop_front();
    job.ready(file);
    encodeNext();
}

}  // namespace lumeq::service
