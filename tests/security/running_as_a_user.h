#pragma once
// A program started the way a user starts it: as another user when the tests run as
// root, with Qt WebEngine's sandbox left to the program. Ending it ends only what it
// started: this test process adopts the program's orphans and ends what is below it.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace lumeq::test {

// Why the user cannot run the program at that path sandboxed, or an empty text when it can.
QString whyTheUserCannotRun(const QString& program);

class RunningAsAUser {
public:
    explicit RunningAsAUser(const QString& program);
    ~RunningAsAUser();
    RunningAsAUser(const RunningAsAUser&) = delete;
    RunningAsAUser& operator=(const RunningAsAUser&) = delete;

    QTemporaryDir home;
    QProcess process;
};

}  // namespace lumeq::test
