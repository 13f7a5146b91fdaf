// The floor for a web pane: one Qt WebEngine view showing the list page, with
// an off-the-record profile and drawn without GL (Qt Quick's software
// adaptation), as the player's list window has. Says "list panes shown" on
// standard error once the page has loaded, as the player does when asked
// (QT_LOGGING_RULES="lumeq.startup.debug=true").
//   lumeq-bench-web-view LIST_PAGE_ADDRESS
#include <QApplication>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <cstdio>

#include "web_panes/panes_without_gl.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s LIST_PAGE_ADDRESS\n", argv[0]);
        return 2;
    }
    lumeq::drawPanesWithoutGl();
    QWebEngineProfile profile;
    QWebEngineView view;
    view.setPage(new QWebEnginePage(&profile, &view));
    QObject::connect(&view, &QWebEngineView::loadFinished, [](bool ok) {
        if (ok) std::fprintf(stderr, "list panes shown\n");
    });
    // The list pane's size in the player's list window.
    view.resize(299, 199);
    view.load(QUrl(QString::fromLocal8Bit(argv[1])));
    view.show();
    return app.exec();
}
