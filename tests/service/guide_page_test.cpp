// The guide in the browser (the service's home page), served by the real service from a playlist
// and a guide and shown in Qt WebEngine beside a list page as the player shows it: a click on a
// channel's name, then on a programme of its archive, moves the list page to "#<link>" as a
// click in it would; a programme just past the archive's edge offers nothing; the search keeps
// the rows that match; only the rows in sight are in the page. A picture of the guide is left
// in the build folder for a look by eye.
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "page_script.h"
#include "running_service.h"

namespace lumeq::service {

namespace {

constexpr qint64 kDay = 86400;

QByteArray xmltvTime(qint64 seconds) {
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + " +0000";
}

QByteArray programme(const char* channel, qint64 start, qint64 stop, const char* title) {
    return "<programme channel=\"" + QByteArray(channel) + "\" start=\"" + xmltvTime(start) + "\" stop=\"" + xmltvTime(stop) +
           "\"><title>" + title + "</title></programme>";
}

class GuidePage : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        QByteArray playlist = "#EXTM3U\n"
                              "#EXTINF:-1 tvg-id=\"arsiv\" catchup=\"shift\" catchup-days=\"1\" group-title=\"Haber\",Arşivli Haber\n"
                              "http://127.0.0.1:9/arsiv.m3u8\n"
                              "#EXTINF:-1 group-title=\"Eğlence\",Işık TV\n"
                              "http://127.0.0.1:9/isik.m3u8\n";
        // Enough rows that only some of them can be in the page at a time.
        for (int i = 1; i <= 300; ++i)
            playlist += "#EXTINF:-1 group-title=\"Çok\",Kanal " + QByteArray::number(i) + "\nhttp://127.0.0.1:9/k" +
                        QByteArray::number(i) + ".ts\n";
        write(QStringLiteral("kanallar.m3u"), playlist);
        // The archive keeps a day: one programme begins just before its edge, the next just after.
        const qint64 edge = now_ - kDay;
        write(QStringLiteral("rehber.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv>" + programme("arsiv", edge - 900, edge + 300, "Kenar Dışı") +
                  programme("arsiv", edge + 300, edge + 1500, "Kenar İçi") +
                  programme("arsiv", now_ - 1200, now_ + 1200, "Şimdiki") +
                  programme("arsiv", now_ + 3600, now_ + 7200, "Gelecek") + "</tv>\n");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString& name : {QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("XDG_DATA_HOME"), QStringLiteral("XDG_CACHE_HOME")})
            environment.insert(name, home_.filePath(name.toLower()));
        service_ = std::make_unique<RunningService>(
            QStringList{QStringLiteral("--playlist"), home_.filePath(QStringLiteral("kanallar.m3u")), QStringLiteral("--epg"),
                        home_.filePath(QStringLiteral("rehber.xml"))} +
                extraArguments(),
            std::nullopt, environment);
        ASSERT_TRUE(service_->waitForLog(QStringLiteral("guide rehber.xml"), 20000)) << service_->log().toStdString();
    }

    virtual QStringList extraArguments() const { return {}; }

    void write(const QString& name, const QByteArray& content) {
        QFile file(home_.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    static void load(QWebEngineView& view, const QString& address, QSize size) {
        view.resize(size);
        view.show();
        QSignalSpy loaded(&view, &QWebEngineView::loadFinished);
        view.load(QUrl(address));
        ASSERT_TRUE(loaded.wait(30000));
        ASSERT_TRUE(loaded.at(0).at(0).toBool());
    }

    // A real click in the middle of the element the selector finds in the guide.
    void click(const QString& selector) {
        const QJsonArray r = evaluate(guide_, QStringLiteral("const e = document.querySelector(%1); if (!e) return null;"
                                                             "const r = e.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom];")
                                                  .arg(QStringLiteral("'") + selector + QStringLiteral("'")))
                                 .toArray();
        ASSERT_EQ(r.size(), 4) << selector.toStdString();
        const QPoint middle((r[0].toDouble() + r[2].toDouble()) / 2, (r[1].toDouble() + r[3].toDouble()) / 2);
        QTest::mouseClick(guide_.focusProxy(), Qt::LeftButton, {}, middle);
    }

    // Both pages, the list listening for picks.
    void showBoth() {
        load(list_, service_->address(QStringLiteral("/livetv/list1.php")), QSize(321, 217));
        ASSERT_TRUE(waitFor(list_, QStringLiteral("document.querySelectorAll('.kanal').length > 0 && picks.readyState === 1")));
        load(guide_, service_->address(QStringLiteral("/")), QSize(1200, 700));
        ASSERT_TRUE(waitFor(guide_, QStringLiteral("list.whole && document.querySelector('.program')")));
    }

    // The link of the channel named so, as the list gives it.
    QString linkOf(const QString& name) {
        return evaluate(list_, QStringLiteral("for (const g of data.groups) for (const c of g.channels) if (c.name === '%1') return c.link;")
                                   .arg(name))
            .toString();
    }

    QString listAddress() { return service_->address(QStringLiteral("/livetv/list1.php")); }

    // Where the list page went next, once it went somewhere.
    std::string nextListPlace(QSignalSpy& moves) {
        if (moves.isEmpty()) moves.wait(20000);
        return moves.isEmpty() ? std::string() : moves.takeFirst().at(0).toUrl().toString(QUrl::FullyEncoded).toStdString();
    }

    const qint64 now_ = QDateTime::currentSecsSinceEpoch();
    QTemporaryDir home_;
    std::unique_ptr<RunningService> service_;
    QWebEngineView list_;
    QWebEngineView guide_;
};

TEST_F(GuidePage, AChannelAndAProgrammeOfItsArchivePickedInTheGuidePlayInTheListPage) {
    showBoth();
    const QString link = linkOf(QStringLiteral("Arşivli Haber"));
    ASSERT_TRUE(link.contains(QStringLiteral("/ch/")));
    const QString row = QStringLiteral(".satir[data-id=\"%1\"]").arg(link.section(QLatin1Char('/'), 4, 4));
    QSignalSpy moves(&list_, &QWebEngineView::urlChanged);

    click(row + QStringLiteral(" .ad"));
    EXPECT_EQ(nextListPlace(moves), (listAddress() + QLatin1Char('#') + link).toStdString());

    // The archive's edge in sight: the programme that began before it offers nothing, the one
    // after it plays from its start. The first is clicked first: the list must not go there.
    const qint64 edge = now_ - kDay;
    evaluate(guide_, QStringLiteral("scroller.scrollLeft = xOf(%1) - NAME - 200; return 0;").arg(edge - 900));
    const QString outside = row + QStringLiteral(" .program[data-start=\"%1\"]").arg(edge - 900);
    const QString inside = row + QStringLiteral(" .program[data-start=\"%1\"]").arg(edge + 300);
    ASSERT_TRUE(waitFor(guide_, QStringLiteral("document.querySelector('%1') && document.querySelector('%2')").arg(outside, inside)));
    EXPECT_FALSE(evaluate(guide_, QStringLiteral("return document.querySelector('%1').classList.contains('arsiv');").arg(outside)).toBool());
    EXPECT_TRUE(evaluate(guide_, QStringLiteral("return document.querySelector('%1').classList.contains('arsiv');").arg(inside)).toBool());
    click(outside);
    click(inside);
    EXPECT_EQ(nextListPlace(moves),
              (listAddress() + QLatin1Char('#') + link + QStringLiteral("?utc=%1&end=%2").arg(edge + 300).arg(edge + 1500)).toStdString());
    EXPECT_TRUE(waitFor(guide_, QStringLiteral("document.getElementById('durum').textContent.startsWith('Oynatıcıda açılıyor')")));
}

// With the built-in channels on the list, beside the user's.
class GuidePageWithBuiltin : public GuidePage {
protected:
    QStringList extraArguments() const override { return {QStringLiteral("--builtin-channels")}; }
};

TEST_F(GuidePageWithBuiltin, BuiltInChannelsPickedInTheGuidePlayInTheListPage) {
    showBoth();
    QSignalSpy moves(&list_, &QWebEngineView::urlChanged);
    for (const QString& name : {QStringLiteral("Lumeq Haber"), QStringLiteral("Radyo Lumeq")}) {
        SCOPED_TRACE(name.toStdString());
        const QString link = linkOf(name);
        ASSERT_FALSE(link.isEmpty());
        // The built-in channels come last: the search brings the row into sight.
        evaluate(guide_, QStringLiteral("search.value = '%1'; search.dispatchEvent(new Event('input')); return 0;").arg(name));
        const QString cell = QStringLiteral(".satir[data-id=\"%1\"] .ad")
                                 .arg(evaluate(list_, QStringLiteral("return channelsInOrder().find(c => c.name === '%1').id;").arg(name)).toString());
        ASSERT_TRUE(waitFor(guide_, QStringLiteral("document.querySelector('%1')").arg(cell)));
        click(cell);
        EXPECT_EQ(nextListPlace(moves), (listAddress() + QLatin1Char('#') + link).toStdString());
    }
}

TEST_F(GuidePage, OnlyRowsInSightAreDrawnAndTheSearchKeepsThoseThatMatch) {
    showBoth();
    const QString names = QStringLiteral("return [...document.querySelectorAll('.satir .ad b')].map(e => e.textContent);");
    QTest::qWait(300);  // let the compositor put the page on screen before the grab
    guide_.grab().save(QStringLiteral(LUMEQ_SERVICE_PAGE_SHOTS "/guide.png"));
    const int drawn = evaluate(guide_, names).toArray().size();
    EXPECT_GT(drawn, 5);
    EXPECT_LT(drawn, 100) << "rows out of sight are drawn too";
    // The view starts at now: the running programme is in sight, the line on it.
    EXPECT_TRUE(evaluate(guide_, QStringLiteral("const p = [...document.querySelectorAll('.program.simdi')].find(e => e.title.includes('Şimdiki'));"
                                                "const r = p.getBoundingClientRect(), line = nowLine.getBoundingClientRect();"
                                                "return r.left <= line.left && line.left <= r.right && r.right > NAME && r.left < innerWidth;"))
                    .toBool());

    struct Case {
        QString typed;
        QJsonArray shown;
    };
    const Case cases[] = {
        {QStringLiteral("isik"), {QStringLiteral("Işık TV")}},
        {QStringLiteral("ARŞİV"), {QStringLiteral("Arşivli Haber")}},
        {QStringLiteral("kanal 30"), {QStringLiteral("Kanal 30"), QStringLiteral("Kanal 300")}},
        {QStringLiteral("yok böyle"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        evaluate(guide_, QStringLiteral("search.value = %1; search.dispatchEvent(new Event('input')); return 0;")
                             .arg(QString::fromUtf8(QJsonDocument(QJsonArray{c.typed}).toJson(QJsonDocument::Compact)).mid(1).chopped(1)));
        EXPECT_EQ(evaluate(guide_, names).toArray(), c.shown);
    }
}

}  // namespace

}  // namespace lumeq::service
