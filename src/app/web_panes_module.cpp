#include "app/web_panes_module.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

namespace lumeq {

namespace {
Q_LOGGING_CATEGORY(lcWebPanes, "lumeq.webpanes", QtInfoMsg)
}  // namespace

WebPanesModule::WebPanesModule(QStringList candidates) : candidates_(std::move(candidates)) {}

QStringList WebPanesModule::besideProgram() {
    const QString program = QCoreApplication::applicationDirPath();
    const QString file = QStringLiteral(LUMEQ_WEB_PANES_FILE);
    return {program + QLatin1Char('/') + file,
            QDir::cleanPath(program + QStringLiteral("/" LUMEQ_WEB_PANES_FROM_PLAYER "/") + file)};
}

WebPanesMaker* WebPanesModule::load() {
    if (maker_) return maker_;
    const auto found = std::find_if(candidates_.cbegin(), candidates_.cend(),
                                    [](const QString& file) { return QFileInfo(file).isAbsolute() && QFileInfo::exists(file); });
    if (found == candidates_.cend()) {
        qCWarning(lcWebPanes).noquote() << "no web panes module at" << candidates_.join(QStringLiteral(", "))
                                        << "- the channel list cannot be shown";
        return nullptr;
    }
    loader_.setFileName(*found);
    QObject* root = loader_.instance();
    maker_ = qobject_cast<WebPanesMaker*>(root);
    if (!maker_) {
        const QString why = root ? QStringLiteral("it is another module") : loader_.errorString();
        qCWarning(lcWebPanes).noquote() << "the web panes module" << *found << "cannot be loaded:" << why
                                        << "- the channel list cannot be shown";
        return nullptr;
    }
    qCDebug(lcWebPanes).noquote() << "web panes module loaded from" << *found;
    return maker_;
}

std::unique_ptr<WebPanes> WebPanesModule::make(QWidget& window) {
    WebPanesMaker* maker = load();
    return maker ? maker->make(window) : nullptr;
}

}  // namespace lumeq
