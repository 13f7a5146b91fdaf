// Draws the skin pictures into a folder at build time:
//   lumeq_skin_art <folder> <name>... --scaled <name>...
// The names must be exactly the pictures the generator knows, so that the list
// the build embeds and the drawings cannot drift apart. The names after
// --scaled are drawn a second time at twice the size, as "<name>@2x.png", for
// scaled screens.
#include "skin/art/canvas.h"
#include "skin/art/catalogue.h"

#include <QDir>
#include <QGuiApplication>
#include <QSet>
#include <cstdio>

using namespace lumeq::skin::art;

namespace {

constexpr int kScaled = 2;

bool save(const QImage& image, const QDir& folder, const QString& file) {
    const QString path = folder.filePath(file);
    if (image.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

// A drawing made pixel by pixel has no finer form: its pixels are doubled.
QImage drawScaled(Drawing draw) {
    setDrawingScale(kScaled);
    const QImage image = draw();
    setDrawingScale(1);
    if (image.devicePixelRatio() == kScaled)
        return image;
    return image.scaled(image.size() * kScaled, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const qsizetype marker = args.indexOf(QStringLiteral("--scaled"));
    if (args.size() < 2 || marker < 0) {
        std::fprintf(stderr, "usage: lumeq_skin_art <folder> <name>... --scaled <name>...\n");
        return 2;
    }
    const QDir folder(args.first());
    if (!folder.mkpath(QStringLiteral(".")))
        return 1;

    QSet<QString> asked(args.begin() + 1, args.begin() + marker);
    QSet<QString> scaled(args.begin() + marker + 1, args.end());
    for (const auto& [name, draw] : catalogue()) {
        if (!asked.remove(name)) {
            std::fprintf(stderr, "picture %s is drawn but not embedded\n", qPrintable(name));
            return 1;
        }
        if (!save(draw(), folder, name + QStringLiteral(".png")))
            return 1;
        if (scaled.remove(name) && !save(drawScaled(draw), folder, name + QStringLiteral("@2x.png")))
            return 1;
    }
    for (const QString& name : asked + scaled)
        std::fprintf(stderr, "no drawing for picture %s\n", qPrintable(name));
    return asked.isEmpty() && scaled.isEmpty() ? 0 : 1;
}
