/*
 * Starts the channel service as a child process and waits until it serves channels, then answers
 * blocking HTTP gets against it; BenchView, evaluate and median are helpers the page benches
 * share. The constructor polls through get, whose empty body on an error parses to no groups, so a
 * service not yet listening only keeps the loop waiting.
 */
#include "bench_service.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

#include <algorithm>

namespace lumeq::bench {

namespace {

// Port 0 lets the system choose a free port; the probe closes on return, leaving that port for the
// service to bind.
quint16 freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

}  // namespace

BenchService::BenchService(const QString& program, const QStringList& arguments, QTemporaryDir& home, quint16 port)
    : port_(port ? port : freePort()) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Each XDG folder points into the temporary home, so the service's config, data and cache stay
    // apart from the user's and from any other service started here.
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        environment.insert(QString::fromLatin1(name), home.filePath(QString::fromLatin1(name)));
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer started;
    started.start();
    // The maker's site and the radio beside the page port, as the player's build expects them.
    process_.start(program, QStringList{QStringLiteral("--port"), QString::number(port_), QStringLiteral("--maker-port"),
                                        QString::number(port ? port + 1 : freePort()), QStringLiteral("--icecast-port"),
                                        QString::number(port ? port + 2 : freePort())} +
                                arguments);
    // Polls every 2 ms for up to 30 s, and startMs_ stays -1 if no groups came. For example,
    // groups first seen at 1,234,500,000 ns give 1234.5 ms.
    while (startMs_ < 0 && started.elapsed() < 30000) {
        if (!QJsonDocument::fromJson(get(QStringLiteral("/livetv/list1.json")))[QStringLiteral("groups")].toArray().isEmpty())
            startMs_ = started.nsecsElapsed() / 1e6;
        else
            QTest::qWait(2);
    }
}

BenchService::~BenchService() {
    process_.terminate();
    process_.waitForFinished(10000);
}

QString BenchService::address(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(path);
}

// Blocks in a local event loop until the reply finishes, so the caller gets the body as a plain
// return value.
QByteArray BenchService::get(const QString& path) const {
    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.get(QNetworkRequest(QUrl(address(path))));
    QEventLoop wait;
    QObject::connect(reply, &QNetworkReply::finished, &wait, &QEventLoop::quit);
    wait.exec();
    const QByteArray body = reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
    delete reply;
    return body;
}

BenchView::BenchView(QSize size, std::initializer_list<std::pair<const char*, const char*>> watches) {
    view_.setPage(new QWebEnginePage(&profile_, &view_));
    QString source;
    for (const auto& [selector, name] : watches)
        source += QStringLiteral("new MutationObserver((changes, observer) => { if (!document.querySelector('%1')) return;"
                                 " observer.disconnect(); requestAnimationFrame(() => setTimeout(() => { window.%2 = performance.now(); })); })"
                                 ".observe(document, {childList: true, subtree: true});")
                      .arg(QString::fromLatin1(selector), QString::fromLatin1(name));
    QWebEngineScript watch;
    // Injected at document creation in the main world, the observers exist before any page script
    // runs, and their window values are visible to runJavaScript.
    watch.setInjectionPoint(QWebEngineScript::DocumentCreation);
    watch.setWorldId(QWebEngineScript::MainWorld);
    watch.setSourceCode(source);
    view_.page()->scripts().insert(watch);
    view_.resize(size);
    view_.show();
}

QVariant evaluate(QWebEngineView& view, const QString& script) {
    QVariant result;
    bool done = false;
    view.page()->runJavaScript(script, [&](const QVariant& value) {
        result = value;
        done = true;
    });
    while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return result;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    // Needs at least one value. For an even count it takes the upper middle, so four values give
    // the third smallest.
    return values[values.size() / 2];
}

}  // namespace lumeq::bench
