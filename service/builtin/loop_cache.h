#pragma once
// Encoded loops kept on disk between runs: each is encoded once, under a name that changes
// with its recipe, and later starts reuse it.
#include <QObject>
#include <QProcess>

#include <deque>
#include <functional>

#include "builtin/loop_recipes.h"

namespace lumeq::service {

class LoopCache : public QObject {
    Q_OBJECT
public:
    LoopCache(QString folder, QString ffmpeg, QObject* parent = nullptr);
    ~LoopCache() override;

    QString fileFor(const LoopRecipe& recipe) const;

    // Calls ready with the loop's file: at once when it is cached, otherwise once it is encoded.
    // Encodings run one at a time, in the order asked.
    void ensure(const LoopRecipe& recipe, std::function<void(const QString& file)> ready);

signals:
    void failed(const QString& message);

private:
    struct Job {
        LoopRecipe recipe;
        std::function<void(const QString&)> ready;
    };

    void encodeNext();
    void encoded(int exitCode, QProcess::ExitStatus status);

    QString folder_;
    QString ffmpeg_;
    std::deque<Job> waiting_;
    QProcess encoder_;
    QString partFile_;
};

}  // namespace lumeq::service
