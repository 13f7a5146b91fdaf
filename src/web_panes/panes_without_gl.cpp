#include "web_panes/panes_without_gl.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QQuickWindow>
#include <QSGRendererInterface>

QT_BEGIN_NAMESPACE
// Qt's global share context, as Qt WebEngine itself reaches it.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
QT_END_NAMESPACE

namespace lumeq {

void drawPanesWithoutGl() {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    // Qt WebEngine reads the global share context's format as its first profile
    // starts, even with its GL off, and Qt makes one (loading the GL driver) only
    // under AA_ShareOpenGLContexts. A context never created stands in: it tells
    // the format asked for and loads nothing.
    if (qt_gl_global_share_context()) return;
    qt_gl_set_global_share_context(new QOpenGLContext(QCoreApplication::instance()));
}

}  // namespace lumeq
