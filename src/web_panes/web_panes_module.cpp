// The root object of the web panes module (lumeq-web-panes), which the program
// loads once its windows have painted: all of Qt WebEngine comes in with it.
#include <QObject>

#include "web_panes/qt_web_panes.h"

namespace lumeq {

class WebPanesModuleRoot : public QObject, public QtWebPanesMaker {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID LUMEQ_WEB_PANES_MAKER_IID)
    Q_INTERFACES(lumeq::WebPanesMaker)
};

}  // namespace lumeq

#include "web_panes_module.moc"
