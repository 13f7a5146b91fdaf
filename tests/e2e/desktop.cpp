/*
 * Drives and reads the X test display by running command-line tools through runTool: xdotool for
 * pointer moves, button changes, clicks, activation and window geometry, xwininfo for map state
 * and child windows, and import for screenshots. Each query parses the tool's text output. When
 * runTool gives no value, the text is empty, so geometry comes out as zeros, a window reads as not
 * viewable and the child list is empty. Input actions take effect in the order they are called.
 */
#include "desktop.h"

#include <QProcess>
#include <QRegularExpression>

#include "support/x11_tools.h"

namespace lumeq::test {

namespace {

void xdotool(const QStringList& args) { runTool(QStringLiteral("xdotool"), args); }

QString number(int n) { return QString::number(n); }

}  // namespace

QRect windowGeometry(const QString& window) {
    // "X=..", "Y=..", "WIDTH=..", "HEIGHT=.." one a line.
    const QString out = runTool(QStringLiteral("xdotool"), {"getwindowgeometry", "--shell", window}).value_or("");
    // Each field is read from its own whole line, so "X" cannot match inside "WIDTH". For example,
    // "WIDTH=640" gives 640, and a missing line gives 0.
    auto field = [&](QLatin1String name) {
        const QRegularExpression line(QStringLiteral("^%1=(-?\\d+)$").arg(name), QRegularExpression::MultilineOption);
        const auto match = line.match(out);
        return match.hasMatch() ? match.captured(1).toInt() : 0;
    };
    return {field(QLatin1String("X")), field(QLatin1String("Y")), field(QLatin1String("WIDTH")),
            field(QLatin1String("HEIGHT"))};
}

bool isViewable(const QString& window) {
    return runTool(QStringLiteral("xwininfo"), {"-id", window}).value_or("").contains("Map State: IsViewable");
}

std::vector<ChildWindow> childWindows(const QString& window) {
    // One line a child: "0x1a00009 (has no name): ()  301x221+3+35  +103+135".
    static const QRegularExpression line(
        QStringLiteral("^\\s+(0x[0-9a-f]+) .*\\s(\\d+)x(\\d+)\\+(-?\\d+)\\+(-?\\d+)\\s+\\+-?\\d+\\+-?\\d+\\s*$"),
        QRegularExpression::MultilineOption);
    const QString out = runTool(QStringLiteral("xwininfo"), {"-children", "-id", window}).value_or("");
    std::vector<ChildWindow> children;
    for (auto it = line.globalMatch(out); it.hasNext();) {
        const auto m = it.next();
        // Groups 2 and 3 are the size and groups 4 and 5 are the place relative to the parent; the
        // trailing absolute place is ignored. The hex id becomes decimal, so 0x1a00009 turns into
        // 27262985.
        children.push_back({QString::number(m.captured(1).toULongLong(nullptr, 16)),
                            QRect(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(2).toInt(),
                                  m.captured(3).toInt())});
    }
    return children;
}

bool hasWindowState(const QString& window, const QString& atom) {
    static const QRegularExpression separators(QStringLiteral("[\\s,=]+"));
    // Splitting on spaces, commas and '=' means the atom matches only a whole token, never the
    // start of a longer atom.
    return windowStates(window).split(separators, Qt::SkipEmptyParts).contains(atom);
}

void pointerTo(const QString& window, QPoint at) {
    xdotool({"mousemove", "--window", window, number(at.x()), number(at.y())});
}

void pointerBy(QPoint distance) {
    xdotool({"mousemove_relative", "--", number(distance.x()), number(distance.y())});
}

void buttonDown(int button) { xdotool({"mousedown", number(button)}); }
void buttonUp(int button) { xdotool({"mouseup", number(button)}); }

// The move comes first so that the press and release land at the given point.
void clickOn(const QString& window, QPoint at, int button) {
    pointerTo(window, at);
    buttonDown(button);
    buttonUp(button);
}

void quickClicks(int count, int button) {
    // The clicks are 30 ms apart.
    xdotool({"click", "--repeat", number(count), "--delay", "30", number(button)});
}

void activate(const QString& window) { xdotool({"windowactivate", window}); }

QImage grabScreen() {
    QProcess import;
    import.start(QStringLiteral("import"), {"-window", "root", "png:-"});
    // A timeout or crash gives a null image. Output that is not a PNG also decodes to a null
    // image.
    if (!import.waitForFinished(20000) || import.exitStatus() != QProcess::NormalExit) return {};
    return QImage::fromData(import.readAllStandardOutput(), "PNG");
}

}  // namespace lumeq::test
