/*
 * Applies one ScaleCase before the program starts. QT_SCALE_FACTOR goes into the environment copy
 * the program is given. Xft.dpi is merged into the display's X resources, saved first with xrdb
 * -query and loaded back by the destructor.
 */
#include "screen_scale.h"

#include <QProcess>

#include "support/x11_tools.h"

namespace lumeq::test {

namespace {

bool xrdb(const QStringList& args, const QString& input) {
    QProcess p;
    p.start(QStringLiteral("xrdb"), args);
    if (!p.waitForStarted(10000)) return false;
    p.write(input.toUtf8());
    // Closing the input tells xrdb the resources are complete; success needs a normal exit with
    // code zero.
    p.closeWriteChannel();
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace

ScaledScreen::ScaledScreen(const ScaleCase& scale) {
    // Removed first, so a value this process inherited does not reach the cases that set none.
    environment_.remove(QStringLiteral("QT_SCALE_FACTOR"));
    if (scale.scaleFactor) environment_.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(scale.scaleFactor));
    // With no dpi the saved resources stay empty, and the destructor loads nothing.
    if (scale.xftDpi == 0) return;
    resourcesBefore_ = runTool(QStringLiteral("xrdb"), {"-query"});
    xrdb({"-merge"}, QStringLiteral("Xft.dpi: %1\n").arg(scale.xftDpi));
}

ScaledScreen::~ScaledScreen() {
    // The display's resources as they were: a program started next is not scaled.
    if (resourcesBefore_) xrdb({"-load"}, *resourcesBefore_);
}

}  // namespace lumeq::test
