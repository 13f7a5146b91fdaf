// The service's pages in Qt WebEngine at the list window's sizes: the list fits the visible
// 299 x 199 pixels of its 321 x 217 view, and a click on a channel moves the page to
// "<list address>#<stream address>" with a stream address that answers. Pictures of the
// panes are left in the build folder for a look by eye.
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include "media_engine.h"
#include "shared_service.h"

namespace lumeq::service {

namespace {

QJsonValue evaluate(QWebEngineView& view, const QString& script) {
    QJsonValue result;
    bool done = false;
    view.page()->runJavaScript(script, [&](const QVariant& value) {
        result = QJsonDocument::fromJson(value.toString().toUtf8()).object().value(QStringLiteral("v"));
        done = true;
    });
    const QDeadlineTimer deadline(20000);
    while (!done && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return result;
}

QRectF rectOf(const QJsonValue& value) {
    const QJsonArray r = value.toArray();
    return QRectF(QPointF(r[0].toDouble(), r[1].toDouble()), QPointF(r[2].toDouble(), r[3].toDouble()));
}

// A rectangle as [left, top, right, bottom] in the view.
const QString rectScript = QStringLiteral(
    "function rect(e) { const r = e.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; }");

class ServicePages : public SharedServiceTest {
protected:
    // The page in a view of the list window's size for it, shown on the display.
    void show(const QString& path, QSize size) {
        view_.resize(size);
        view_.show();
        QSignalSpy loaded(&view_, &QWebEngineView::loadFinished);
        view_.load(QUrl(service_->address(path)));
        ASSERT_TRUE(loaded.wait(30000));
        ASSERT_TRUE(loaded.at(0).at(0).toBool());
    }

    void keepPicture(const QString& name) {
        QTest::qWait(300);  // let the compositor put the page on screen before the grab
        view_.grab().save(QStringLiteral(LUMEQ_SERVICE_PAGE_SHOTS "/") + name);
    }

    QWebEngineView view_;
};

TEST_F(ServicePages, ListFitsTheVisiblePartOfItsPane) {
    show(QStringLiteral("/livetv/list1.php"), QSize(321, 217));
    const QJsonValue layout = evaluate(view_, rectScript + QStringLiteral(R"(
        const box = document.querySelector('.liste');
        JSON.stringify({v: {
            box: rect(box),
            pageScrolls: document.scrollingElement.scrollHeight > innerHeight || document.scrollingElement.scrollWidth > innerWidth,
            boxScrollsSideways: box.scrollWidth > box.clientWidth,
            rows: [...document.querySelectorAll('a.kanal')].map(a => ({
                name: a.querySelector('.ad').textContent,
                row: rect(a), logo: rect(a.querySelector('.logo')), nameBox: rect(a.querySelector('.ad')),
                nameCut: a.querySelector('.ad').scrollWidth > a.querySelector('.ad').clientWidth})),
            headings: [...document.querySelectorAll('.baslik')].map(h => h.textContent.trim())}});
    )"));
    keepPicture(QStringLiteral("list1.png"));

    EXPECT_EQ(rectOf(layout[QStringLiteral("box")]), QRectF(0, 0, 299, 199));
    EXPECT_FALSE(layout[QStringLiteral("pageScrolls")].toBool());
    EXPECT_FALSE(layout[QStringLiteral("boxScrollsSideways")].toBool());
    EXPECT_EQ(layout[QStringLiteral("headings")].toArray(),
              (QJsonArray{QStringLiteral("TELEVİZYON"), QStringLiteral("RADYO")}));
    const QJsonArray rows = layout[QStringLiteral("rows")].toArray();
    ASSERT_EQ(rows.size(), 6);
    for (const QJsonValue row : rows) {
        SCOPED_TRACE(row[QStringLiteral("name")].toString().toStdString());
        EXPECT_LE(rectOf(row[QStringLiteral("row")]).right(), 299.0);
        EXPECT_LE(rectOf(row[QStringLiteral("nameBox")]).right(), 299.0);
        EXPECT_FALSE(row[QStringLiteral("nameCut")].toBool());
        const QRectF logo = rectOf(row[QStringLiteral("logo")]);
        EXPECT_GE(logo.width(), 12.0);
        EXPECT_LE(logo.width(), 32.0);
        // Every channel is in view without scrolling.
        EXPECT_LE(rectOf(row[QStringLiteral("row")]).bottom(), 199.0);
    }
}

TEST_F(ServicePages, ClickingAChannelMovesThePageToItsAddressHashStream) {
    show(QStringLiteral("/livetv/list1.php"), QSize(321, 217));
    for (const QString& name : {QStringLiteral("Çocuk Kanalı"), QStringLiteral("Lumeq Belgesel"), QStringLiteral("Türkü FM")}) {
        SCOPED_TRACE(name.toStdString());
        const QRectF row = rectOf(evaluate(view_, rectScript + QStringLiteral(
            "JSON.stringify({v: rect([...document.querySelectorAll('a.kanal')].find(a => a.title === '%1'))});").arg(name)));
        ASSERT_FALSE(row.isEmpty());
        const QUrl before = view_.url();
        // The engine's renderer may drop a click that comes before it takes input:
        // click again until the page moves, a bounded number of times.
        for (int attempt = 0; attempt < 4 && view_.url() == before; ++attempt) {
            QTest::mouseClick(view_.focusProxy(), Qt::LeftButton, {}, row.center().toPoint());
            const QDeadlineTimer deadline(5000);
            while (view_.url() == before && !deadline.hasExpired())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        // What the player reads: the location as text, encoded as the page holds it or decoded
        // as QUrl shows it by default; the stream address after the first "#" plays either way.
        for (const QString& location : {view_.url().toString(QUrl::FullyEncoded), view_.url().toString()}) {
            SCOPED_TRACE(location.toStdString());
            ASSERT_TRUE(location.startsWith(service_->address(QStringLiteral("/livetv/list1.php#"))));
            const EngineView engine = playInEngine(location.mid(location.indexOf(QLatin1Char('#')) + 1), name);
            EXPECT_EQ(engine.title, name);
            EXPECT_GE(engine.played, 1.0);
        }
    }
}

TEST_F(ServicePages, AdvertFitsTheVisiblePartOfItsStrip) {
    show(QStringLiteral("/reklam/reklam1.php"), QSize(321, 89));
    const QJsonValue layout = evaluate(view_, rectScript + QStringLiteral(R"(
        const box = document.querySelector('.reklam');
        JSON.stringify({v: {box: rect(box),
            inside: [...box.querySelectorAll('*')].every(e => { const r = e.getBoundingClientRect();
                return r.right <= 299.5 && r.bottom <= 58.5; }),
            textCut: [...box.querySelectorAll('b, span')].some(e => e.scrollWidth > e.clientWidth)}});
    )"));
    keepPicture(QStringLiteral("reklam1.png"));
    EXPECT_EQ(rectOf(layout[QStringLiteral("box")]), QRectF(0, 0, 299, 58));
    EXPECT_TRUE(layout[QStringLiteral("inside")].toBool());
    EXPECT_FALSE(layout[QStringLiteral("textCut")].toBool());
}

TEST_F(ServicePages, HelpAndHomePagesLoad) {
    for (const QString& path : {QStringLiteral("/help/help.php"), QStringLiteral("/")}) {
        SCOPED_TRACE(path.toStdString());
        show(path, QSize(900, 700));
        EXPECT_FALSE(view_.title().isEmpty());
        keepPicture(path == QLatin1String("/") ? QStringLiteral("home.png") : QStringLiteral("help.png"));
    }
}

}  // namespace

}  // namespace lumeq::service
