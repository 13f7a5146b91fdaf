#pragma once
// The real channel service as the page benches start it: a home of its own, the given playlist
// (and more arguments), on a free port or the one the player is built to ask; and what the page
// benches share besides (a page's script asked, a median).
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QSize>
#include <QVariant>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <initializer_list>
#include <utility>
#include <vector>

namespace lumeq::bench {

class BenchService {
public:
    // port: 0 for one that is free. Up when its list answers with channels.
    BenchService(const QString& program, const QStringList& arguments, QTemporaryDir& home, quint16 port = 0);
    ~BenchService();
    BenchService(const BenchService&) = delete;
    BenchService& operator=(const BenchService&) = delete;

    QString address(const QString& path) const;
    // The answer's body, empty on an error.
    QByteArray get(const QString& path) const;
    // The start to the list answered with channels, in ms; negative when that did not happen.
    double startMs() const { return startMs_; }

private:
    quint16 port_;
    QProcess process_;
    double startMs_ = -1;
};

// One Qt WebEngine view of the size, shown, with a profile of its own. In every page it loads, from
// the page's start, each watch (selector, name) sets window[name] to the time of the frame after
// the first element the selector finds is in the page. Make it after the panes' drawing is set.
class BenchView {
public:
    BenchView(QSize size, std::initializer_list<std::pair<const char*, const char*>> watches);
    QWebEngineView& view() { return view_; }

private:
    QWebEngineProfile profile_;
    QWebEngineView view_;
};

// Runs the script in the page and waits for its value.
QVariant evaluate(QWebEngineView& view, const QString& script);

double median(std::vector<double> values);

}  // namespace lumeq::bench
