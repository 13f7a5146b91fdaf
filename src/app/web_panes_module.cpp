/*
 * Loads the web panes plugin in two halves. prepare runs loadLibraries on a std::async thread,
 * which picks the first candidate that is absolute and exists and maps it with QPluginLoader. The
 * first make, through load, waits for that future, then takes the plugin's root instance on the
 * calling thread and casts it to WebPanesMaker. made_ keeps that outcome, so later makes hand back
 * maker_ or nullptr without waiting or logging again.
 */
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

WebPanesModule::~WebPanesModule() {
    // The loading thread writes file_ and loader_, so it must end before they go.
    if (loading_.valid()) loading_.wait();
}

QStringList WebPanesModule::besideProgram() {
    const QString program = QCoreApplication::applicationDirPath();
    const QString file = QStringLiteral(LUMEQ_WEB_PANES_FILE);
    return {program + QLatin1Char('/') + file,
            QDir::cleanPath(program + QStringLiteral("/" LUMEQ_WEB_PANES_FROM_PLAYER "/") + file)};
}

void WebPanesModule::prepare() {
    // get leaves the future invalid, so made_ is what stops a new load after the first make.
    if (loading_.valid() || made_) return;
    loading_ = std::async(std::launch::async, [this] { return loadLibraries(); });
}

QString WebPanesModule::loadLibraries() {
    const auto found = std::find_if(candidates_.cbegin(), candidates_.cend(),
                                    [](const QString& file) { return QFileInfo(file).isAbsolute() && QFileInfo::exists(file); });
    if (found == candidates_.cend())
        return QStringLiteral("no web panes module at ") + candidates_.join(QStringLiteral(", "));
    file_ = *found;
    loader_.setFileName(file_);
    if (!loader_.load())
        return QStringLiteral("the web panes module %1 cannot be loaded: %2").arg(file_, loader_.errorString());
    return {};
}

WebPanesMaker* WebPanesModule::load() {
    if (made_) return maker_;  // told once
    prepare();
    made_ = true;
    // Blocks until loadLibraries returns. A make with no prepare before it starts the load and
    // waits for it here.
    QString failure = loading_.get();
    if (failure.isEmpty()) {
        maker_ = qobject_cast<WebPanesMaker*>(loader_.instance());
        if (!maker_) failure = QStringLiteral("the web panes module %1 cannot be loaded: it is another module").arg(file_);
    }
    if (!failure.isEmpty())
        qCWarning(lcWebPanes).noquote() << failure << "- the channel list cannot be shown";
    else
        qCDebug(lcWebPanes).noquote() << "web panes module loaded from" << file_;
    return maker_;
}

std::unique_ptr<WebPanes> WebPanesModule::make(QWidget& window) {
    WebPanesMaker* maker = load();
    return maker ? maker->make(window) : nullptr;
}

}  // namespace lumeq
