// Draws the skin pictures into a folder at build time:
//   lumeq_skin_art <folder> <name>...
// The names must be exactly the pictures the generator knows, so that the list
// the build embeds and the drawings cannot drift apart.
#include "skin/art/catalogue.h"

#include <QDir>
#include <QGuiApplication>
#include <QSet>
#include <cstdio>

using lumeq::skin::art::catalogue;

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: lumeq_skin_art <folder> <name>...\n");
        return 2;
    }
    const QDir folder(args.first());
    if (!folder.mkpath(QStringLiteral(".")))
        return 1;

    QSet<QString> asked(args.begin() + 1, args.end());
    for (const auto& [name, draw] : catalogue()) {
        if (!asked.remove(name)) {
            std::fprintf(stderr, "picture %s is drawn but not embedded\n", qPrintable(name));
            return 1;
        }
        const QImage image = draw();
        const QString path = folder.filePath(name + QStringLiteral(".png"));
        if (!image.save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    for (const QString& name : asked)
        std::fprintf(stderr, "no drawing for picture %s\n", qPrintable(name));
    return asked.isEmpty() ? 0 : 1;
}
