// The list of the user's own channels, served by the real service from a playlist folder, a
// playlist given on the command line and a guide, shown in Qt WebEngine at the list window's
// size: groups, search with Turkish folding, favourites that outlive the service, names that
// stay text, entries that cannot be opened, a second click on the current channel, and sources
// that change or come up while the service runs.
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <optional>

#include "page_script.h"
#include "running_service.h"
#include "stream_rules/media_name.h"
#include "support/loopback_http_server.h"

namespace lumeq::service {

namespace {

const QString hostile = QStringLiteral("\"><img src=x onerror=document.title='hacked'></script><b>");

void writeFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray xmltvTime(qint64 seconds) {
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + " +0000";
}

QByteArray folderPlaylist() {
    QByteArray text = "#EXTM3U\n"
                      "#EXTINF:-1 tvg-id=\"haber.tr\" group-title=\"Haber\",İstanbul Haber\n"
                      "http://127.0.0.1:9/haber/index.m3u8\n"
                      "#EXTINF:-1 group-title=\"Haber\",Yerel Kayıt\n"
                      "file:///tmp/yerel.ts\n"
                      "#EXTINF:-1 tvg-chno=\"42\" group-title=\"Eğlence\",Işık TV\n"
                      "http://127.0.0.1:9/isik.m3u8\n"
                      "#EXTINF:-1 group-title=\"Eğlence\",Çocuk Dünyası\n"
                      "http://127.0.0.1:9/cocuk.m3u8\n"
                      "#EXTINF:-1 group-title=\"Spor\"," + hostile.toUtf8() + "\n"
                      "http://127.0.0.1:9/spor.ts\n";
    // Enough rows that only some of them can be in the page at a time.
    for (int i = 1; i <= 400; ++i)
        text += "#EXTINF:-1 group-title=\"Çok\",Kanal " + QByteArray::number(i) + "\nhttp://127.0.0.1:9/k" +
                QByteArray::number(i) + ".ts\n";
    return text;
}

QByteArray guide(qint64 now) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv><channel id=\"haber.tr\"><display-name>İstanbul Haber</display-name></channel>"
           "<programme channel=\"haber.tr\" start=\"" + xmltvTime(now - 600) + "\" stop=\"" + xmltvTime(now + 1200) +
           "\"><title>Sabah Haberleri</title></programme>"
           "<programme channel=\"haber.tr\" start=\"" + xmltvTime(now + 1200) + "\" stop=\"" + xmltvTime(now + 4800) +
           "\"><title>Öğle Bülteni</title></programme></tv>\n";
}

// The answer of a GET to the service, waited for in the event loop.
QJsonObject listJson(const RunningService& service) {
    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.get(QNetworkRequest(QUrl(service.address(QStringLiteral("/livetv/list1.json")))));
    QSignalSpy done(reply, &QNetworkReply::finished);
    done.wait(10000);
    const QJsonObject json = QJsonDocument::fromJson(reply->readAll()).object();
    delete reply;
    return json;
}

// The text as a JavaScript string literal.
QString jsText(const QString& text) {
    return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact).mid(1).chopped(1));
}

QStringList channelNames(const QJsonObject& list) {
    QStringList names;
    for (const QJsonValue group : list[QStringLiteral("groups")].toArray())
        for (const QJsonValue channel : group[QStringLiteral("channels")].toArray()) names += channel[QStringLiteral("name")].toString();
    return names;
}

// Polls the service's list until the check holds or the time is up.
bool listBecomes(const RunningService& service, const std::function<bool(const QJsonObject&)>& check, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (check(listJson(service))) return true;
        QTest::qWait(250);
    }
    return check(listJson(service));
}

class UserList : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        environment_ = QProcessEnvironment::systemEnvironment();
        for (const QString& name : {QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("XDG_DATA_HOME"), QStringLiteral("XDG_CACHE_HOME")})
            environment_.insert(name, home_.filePath(name.toLower()));
        writeFile(playlistFolder() + QStringLiteral("/benim.m3u"), folderPlaylist());
        writeFile(home_.filePath(QStringLiteral("rehber.xml")), guide(guideWrittenAt_));
    }

    QString playlistFolder() const { return home_.filePath(QStringLiteral("xdg_config_home/lumeq-live-tv/playlists")); }

    void startService(const QStringList& extra = {}) {
        service_ = std::make_unique<RunningService>(
            QStringList{QStringLiteral("--epg"), home_.filePath(QStringLiteral("rehber.xml")), QStringLiteral("--playlist"),
                        home_.filePath(QStringLiteral("yok.m3u"))} + extra,
            std::nullopt, environment_);
        ASSERT_TRUE(service_->waitForLog(QStringLiteral("guide rehber.xml"), 20000)) << service_->log().toStdString();
    }

    // The list page in a view of the list window's size, every entry in it.
    void showList() {
        view_.resize(321, 217);
        view_.show();
        QSignalSpy loaded(&view_, &QWebEngineView::loadFinished);
        view_.load(QUrl(service_->address(QStringLiteral("/livetv/list1.php"))));
        ASSERT_TRUE(loaded.wait(30000));
        ASSERT_TRUE(waitFor(QStringLiteral("document.querySelectorAll('.kanal').length > 0 && data.whole === true")));
    }

    QJsonValue evaluate(const QString& script) { return service::evaluate(view_, script); }
    bool waitFor(const QString& condition, int timeoutMs = 10000) { return service::waitFor(view_, condition, timeoutMs); }

    QStringList shownNames() {
        QStringList names;
        for (const QJsonValue name : evaluate(QStringLiteral("return [...document.querySelectorAll('.kanal .ad')].map(e => e.textContent);")).toArray())
            names += name.toString();
        return names;
    }

    void typeInSearch(const QString& text) {
        evaluate(QStringLiteral("const s = document.getElementById('ara'); s.value = %1; s.dispatchEvent(new Event('input')); return 0;")
                     .arg(jsText(text)));
    }

    // The guide's times are set from this moment; the test reads them back from it too, so a
    // minute that turns between writing and reading cannot move the expected start.
    const qint64 guideWrittenAt_ = QDateTime::currentSecsSinceEpoch();
    QTemporaryDir home_;
    QProcessEnvironment environment_;
    std::unique_ptr<RunningService> service_;
    QWebEngineView view_;
};

TEST_F(UserList, GroupsInTheFilesOrderOnlyVisibleRowsAndEveryNameAsText) {
    startService();
    showList();
    const QJsonValue page = evaluate(QStringLiteral(R"(
        const rows = [...document.querySelectorAll('.kanal')];
        const named = n => rows.find(r => r.querySelector('.ad').textContent === n);
        const box = document.querySelector('.kutu').getBoundingClientRect();
        return {box: [box.width, box.height], rows: rows.length,
                notices: [...document.querySelectorAll('.uyari')].map(e => e.textContent),
                heading: document.querySelector('#ic .baslik').textContent,
                stickyShown: getComputedStyle(document.getElementById('ust')).display !== 'none',
                localNote: named('İstanbul Haber').querySelector('.not').textContent,
                offline: named('Yerel Kayıt').tagName + ' ' + named('Yerel Kayıt').className,
                link: named('İstanbul Haber').getAttribute('href'),
                title: document.title, images: document.querySelectorAll('.kanal img').length};)"));
    EXPECT_EQ(page[QStringLiteral("box")].toArray(), (QJsonArray{299, 199}));
    EXPECT_GT(page[QStringLiteral("rows")].toInt(), 3);
    EXPECT_LT(page[QStringLiteral("rows")].toInt(), 40);  // of 405
    EXPECT_EQ(page[QStringLiteral("notices")].toArray(), QJsonArray{QStringLiteral("Liste okunamadı: yok.m3u: dosya okunamadı")});
    EXPECT_EQ(page[QStringLiteral("heading")].toString(), QStringLiteral("Haber"));
    EXPECT_FALSE(page[QStringLiteral("stickyShown")].toBool());  // the group's own heading is in sight
    // Now and next from the guide, in local time.
    const QString now = QDateTime::fromSecsSinceEpoch(guideWrittenAt_ - 600).toString(QStringLiteral("HH:mm"));
    EXPECT_TRUE(page[QStringLiteral("localNote")].toString().contains(now + QStringLiteral(" Sabah Haberleri")))
        << page[QStringLiteral("localNote")].toString().toStdString();
    EXPECT_TRUE(page[QStringLiteral("localNote")].toString().contains(QStringLiteral("Öğle Bülteni")));
    EXPECT_EQ(page[QStringLiteral("offline")].toString(), QStringLiteral("DIV kanal yok"));
    const QString link = page[QStringLiteral("link")].toString();
    EXPECT_TRUE(link.startsWith(service_->address(QStringLiteral("/livetv/list1.php#")) + service_->address(QStringLiteral("/ch/"))));
    EXPECT_TRUE(link.endsWith(QStringLiteral("/%C4%B0stanbul%20Haber.m3u8"))) << link.toStdString();
    EXPECT_EQ(page[QStringLiteral("images")].toInt(), 0);

    // Scrolling to the end draws the last rows and still keeps the page small.
    evaluate(QStringLiteral("const l = document.getElementById('liste'); l.scrollTop = l.scrollHeight; l.dispatchEvent(new Event('scroll')); return 0;"));
    ASSERT_TRUE(waitFor(QStringLiteral("[...document.querySelectorAll('.ad')].some(e => e.textContent === 'Kanal 400')")));
    EXPECT_LT(evaluate(QStringLiteral("return document.querySelectorAll('.kanal').length;")).toInt(), 40);
    // The heading of the group scrolled through stays on top.
    EXPECT_EQ(evaluate(QStringLiteral("const h = document.getElementById('ust'); return getComputedStyle(h).display === 'none' ? '' : h.textContent;")).toString(),
              QStringLiteral("Çok"));

    // The hostile name is shown as the text it is, and its markup never ran.
    typeInSearch(QStringLiteral("onerror"));
    ASSERT_TRUE(waitFor(QStringLiteral("document.querySelectorAll('.kanal').length === 1")));
    EXPECT_EQ(shownNames(), QStringList{hostile});
    EXPECT_EQ(evaluate(QStringLiteral("return document.querySelectorAll('img, b').length;")).toInt(), 0);
    EXPECT_EQ(view_.title(), QStringLiteral("Kanallar - Lumeq Live Tv"));
}

TEST_F(UserList, SearchFindsNamesAsATurkishReaderWritesThem) {
    startService();
    showList();
    struct Case {
        QString typed;
        QStringList found;
    };
    const Case cases[] = {
        {QStringLiteral("istanbul"), {QStringLiteral("İstanbul Haber")}},
        {QStringLiteral("ISIK"), {QStringLiteral("Işık TV")}},
        {QStringLiteral("cocuk"), {QStringLiteral("Çocuk Dünyası")}},
        {QStringLiteral("KAYIT"), {QStringLiteral("Yerel Kayıt")}},
        {QStringLiteral("kanal 40"), {QStringLiteral("Kanal 40"), QStringLiteral("Kanal 400")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        typeInSearch(c.typed);
        EXPECT_EQ(shownNames(), c.found);
    }
}

TEST_F(UserList, FavouritesComeFirstAndOutliveTheService) {
    startService();
    showList();
    evaluate(QStringLiteral(R"(
        const row = [...document.querySelectorAll('.kanal')].find(r => r.querySelector('.ad').textContent === 'Işık TV');
        row.querySelector('.yildiz').click(); return 0;)"));
    ASSERT_TRUE(waitFor(QStringLiteral("document.querySelector('#ic .baslik').textContent === 'Favoriler'")));
    EXPECT_EQ(shownNames().mid(0, 2), (QStringList{QStringLiteral("Işık TV"), QStringLiteral("İstanbul Haber")}));

    ASSERT_EQ(service_->stopWith(SIGTERM), 0);
    startService();
    showList();
    EXPECT_EQ(evaluate(QStringLiteral("return document.querySelector('#ic .baslik').textContent;")).toString(), QStringLiteral("Favoriler"));
    EXPECT_EQ(shownNames().value(0), QStringLiteral("Işık TV"));
    EXPECT_TRUE(QFile::exists(home_.filePath(QStringLiteral("xdg_data_home/lumeq-live-tv/favourites.json"))));
}

TEST_F(UserList, ClickingTheCurrentChannelAgainPassesThroughAnEmptyFragment) {
    startService();
    showList();
    QStringList locations;
    QObject::connect(view_.page(), &QWebEnginePage::urlChanged, [&](const QUrl& url) { locations += url.toString(QUrl::FullyEncoded); });
    const QJsonArray centre = evaluate(QStringLiteral(R"(
        const r = [...document.querySelectorAll('a.kanal')].find(a => a.querySelector('.ad').textContent === 'İstanbul Haber')
                  .querySelector('.ad').getBoundingClientRect();
        return [r.left + 10, r.top + r.height / 2];)")).toArray();
    const QPoint point(int(centre[0].toDouble()), int(centre[1].toDouble()));
    const QString target = service_->address(QStringLiteral("/livetv/list1.php#"));
    for (int click = 1; click <= 2; ++click) {
        // The engine may drop a click that comes before it takes input: click until the page moves.
        const qsizetype before = locations.size();
        for (int attempt = 0; attempt < 4 && locations.size() == before; ++attempt) {
            QTest::mouseClick(view_.focusProxy(), Qt::LeftButton, {}, point);
            QTest::qWait(click == 1 ? 500 : 1000);
        }
    }
    ASSERT_EQ(locations.size(), 3) << locations.join(QLatin1Char('\n')).toStdString() << " at " << point.x() << "," << point.y()
                                   << " now " << evaluate(QStringLiteral("return location.href;")).toString().toStdString();
    EXPECT_TRUE(locations[0].startsWith(target + service_->address(QStringLiteral("/ch/"))));
    EXPECT_EQ(locations[1], target);
    EXPECT_EQ(locations[2], locations[0]);
}

// What the player's keys ask of the page: steps in the list's order with the favourites first
// and the search left aside, numbers from the playlist or the place, and back to the channel
// before; each moves the page to the channel's link.
TEST_F(UserList, ThePlayersKeysGoThroughTheWholeListFavouritesFirstByNumberAndBack) {
    startService();
    showList();
    evaluate(QStringLiteral(R"(
        [...document.querySelectorAll('.kanal')].find(r => r.querySelector('.ad').textContent === 'Işık TV')
            .querySelector('.yildiz').click(); return 0;)"));
    ASSERT_TRUE(waitFor(QStringLiteral("document.querySelector('#ic .baslik').textContent === 'Favoriler'")));
    typeInSearch(QStringLiteral("kanal 400"));
    EXPECT_EQ(evaluate(QStringLiteral("return channelKeys.count();")).toInt(), 404) << "every channel that opens, once";

    struct Case {
        const char* move;
        QString number;  // empty: no channel to go to
        QString name;
    } cases[] = {
        {"'step', 1", "42", "Işık TV"},               // from none, the first: the favourite, its playlist's number
        {"'step', 1", "1", "İstanbul Haber"},         // then the list's order; the search is left aside
        {"'step', -1", "42", "Işık TV"},
        {"'step', -1", "405", "Kanal 400"},           // round the start; "Yerel Kayıt" does not open
        {"'number', 4", "4", "Çocuk Dünyası"},        // its place in the list
        {"'number', 3", "", ""},                      // Işık TV's place, but it has a number of its own
        {"'back'", "405", "Kanal 400"},
        {"'back'", "4", "Çocuk Dünyası"},             // and forth
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move);
        const QString before = evaluate(QStringLiteral("return location.hash;")).toString();
        const QJsonValue answer = evaluate(QStringLiteral("return channelKeys.move(%1);").arg(QLatin1String(c.move)));
        if (c.name.isEmpty()) {
            EXPECT_TRUE(answer.isNull());
            EXPECT_EQ(evaluate(QStringLiteral("return location.hash;")).toString(), before) << "the page stays";
            continue;
        }
        EXPECT_EQ(answer[QStringLiteral("number")].toString(), c.number);
        EXPECT_EQ(answer[QStringLiteral("name")].toString(), c.name);
        const QString link =
            evaluate(QStringLiteral("return channelsInOrder().find(c => c.name === %1).link;").arg(jsText(c.name))).toString();
        EXPECT_TRUE(waitFor(QStringLiteral("location.href === selfAddress + '#' + %1").arg(jsText(link))))
            << evaluate(QStringLiteral("return location.href;")).toString().toStdString();
    }
    EXPECT_EQ(evaluate(QStringLiteral("return document.getElementById('ara').value;")).toString(), QStringLiteral("kanal 400"));
}

TEST_F(UserList, ArrowKeysAndEnterPickAChannel) {
    startService();
    showList();
    view_.setFocus();
    evaluate(QStringLiteral("document.getElementById('ara').focus(); return 0;"));
    QTest::keyClick(view_.focusProxy(), Qt::Key_Down);
    QTest::keyClick(view_.focusProxy(), Qt::Key_Down);
    ASSERT_TRUE(waitFor(QStringLiteral("document.querySelector('.kanal.secili .ad').textContent === 'Yerel Kayıt'")));
    QTest::keyClick(view_.focusProxy(), Qt::Key_Down);  // past the next group's heading
    ASSERT_TRUE(waitFor(QStringLiteral("document.querySelector('.kanal.secili .ad').textContent === 'Işık TV'")));
    QTest::keyClick(view_.focusProxy(), Qt::Key_Return);
    ASSERT_TRUE(waitFor(QStringLiteral("location.hash.endsWith('/I%C5%9F%C4%B1k%20TV.m3u8')")))
        << evaluate(QStringLiteral("return location.href;")).toString().toStdString();
}

TEST_F(UserList, EnterInTheSearchPlaysTheFirstRowShownWhenNoneIsPicked) {
    startService();
    showList();
    view_.setFocus();
    evaluate(QStringLiteral("document.getElementById('ara').focus(); return 0;"));
    typeInSearch(QStringLiteral("kayıt ışık"));  // nothing: Enter does nothing
    QTest::keyClick(view_.focusProxy(), Qt::Key_Return);
    typeInSearch(QStringLiteral("yerel"));  // one row, which does not open
    QTest::keyClick(view_.focusProxy(), Qt::Key_Return);
    QTest::qWait(300);
    EXPECT_EQ(evaluate(QStringLiteral("return location.hash;")).toString(), QString());
    typeInSearch(QStringLiteral("kanal 4"));
    ASSERT_EQ(shownNames().value(0), QStringLiteral("Kanal 4"));
    QTest::keyClick(view_.focusProxy(), Qt::Key_Return);
    ASSERT_TRUE(waitFor(QStringLiteral("location.hash.endsWith('/Kanal%204.ts')")))
        << evaluate(QStringLiteral("return location.href;")).toString().toStdString();
}

// Many notices are one line until it is clicked, and opened they leave the channels most of the pane.
TEST_F(UserList, NoticesFoldIntoOneLineThatOpensOnAClick) {
    startService({QStringLiteral("--playlist"), home_.filePath(QStringLiteral("o-da-yok.m3u"))});
    showList();
    const QString look = QStringLiteral(R"(
        const summary = document.querySelector('.uyari-ozet'), box = document.getElementById('liste');
        return {summary: summary ? summary.textContent : '', open: summary ? summary.getAttribute('aria-expanded') : '',
                shown: [...document.querySelectorAll('.uyari')].filter(e => e.offsetHeight > 0).map(e => e.textContent),
                listHeight: box.clientHeight};)");
    const QJsonValue folded = evaluate(look);
    EXPECT_EQ(folded[QStringLiteral("summary")].toString(), QStringLiteral("2 uyarı"));
    EXPECT_EQ(folded[QStringLiteral("open")].toString(), QStringLiteral("false"));
    EXPECT_EQ(folded[QStringLiteral("shown")].toArray(), QJsonArray{});
    EXPECT_GE(folded[QStringLiteral("listHeight")].toInt(), 199 - 23 - 16);

    evaluate(QStringLiteral("document.querySelector('.uyari-ozet').click(); return 0;"));
    const QJsonValue opened = evaluate(look);
    EXPECT_EQ(opened[QStringLiteral("open")].toString(), QStringLiteral("true"));
    EXPECT_EQ(opened[QStringLiteral("shown")].toArray(),
              (QJsonArray{QStringLiteral("Liste okunamadı: yok.m3u: dosya okunamadı"),
                          QStringLiteral("Liste okunamadı: o-da-yok.m3u: dosya okunamadı")}));
    EXPECT_GE(opened[QStringLiteral("listHeight")].toInt(), 100) << "the channels keep most of the pane";
    // The next fetch of the list (every minute, or after a favourite) keeps them open.
    evaluate(QStringLiteral("load(); return 0;"));
    QTest::qWait(500);
    EXPECT_EQ(evaluate(look)[QStringLiteral("open")].toString(), QStringLiteral("true"));
}

// "baştan": the programme on now, from its start, for a channel whose archive holds it; through
// the real service (and its relay, as the channel wants a user agent) to a loopback server that
// logs what it was asked.
TEST_F(UserList, FromTheStartPlaysTheRunningProgrammeFromTheChannelsArchive) {
    test::LoopbackHttpServer archive(home_.path());
    ASSERT_NE(archive.port(), 0);
    archive.setHook([](const QString&) -> std::optional<test::HttpReply> {
        return test::HttpReply{200, "application/vnd.apple.mpegurl",
                               "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXTINF:2,\nparca.ts\n#EXT-X-ENDLIST\n", {}, {}};
    });
    const QString playlist = home_.filePath(QStringLiteral("arsivli.m3u"));
    writeFile(playlist, QStringLiteral("#EXTM3U\n#EXTINF:-1 tvg-id=\"haber.tr\" catchup=\"flussonic\" catchup-days=\"1\" "
                                       "user-agent=\"Arsiv/1.0\" group-title=\"Arşivli\",Arşiv Haber\n"
                                       "http://127.0.0.1:%1/arsiv/index.m3u8\n")
                            .arg(archive.port())
                            .toUtf8());
    startService({QStringLiteral("--playlist"), playlist});
    showList();
    typeInSearch(QStringLiteral("haber"));
    // The same programme on a channel without an archive has no "baştan".
    const QJsonArray rows = evaluate(QStringLiteral(
        "return [...document.querySelectorAll('.kanal')].map(r => r.querySelector('.ad').textContent + ' ' + !!r.querySelector('.bastan'));")).toArray();
    EXPECT_EQ(rows, (QJsonArray{QStringLiteral("Arşiv Haber true"), QStringLiteral("İstanbul Haber false")}))
        << QJsonDocument(rows).toJson().toStdString();
    // It fits the row beside the name and the star.
    const QJsonArray fit = evaluate(QStringLiteral(R"(
        const row = document.querySelector('.bastan').closest('.kanal'), r = e => e.getBoundingClientRect();
        return [r(row.querySelector('.bastan')).right <= r(row.querySelector('.yildiz')).left,
                r(row.querySelector('.yildiz')).right <= 299, r(row.querySelector('.ad')).width >= 100];)")).toArray();
    EXPECT_EQ(fit, (QJsonArray{true, true, true}));
    const QString live = evaluate(QStringLiteral("return channelsInOrder().find(c => c.name === 'Arşiv Haber').link;")).toString();
    evaluate(QStringLiteral("document.querySelector('.bastan').click(); return 0;"));
    const qint64 start = guideWrittenAt_ - 600;
    const QString link = live + QStringLiteral("?utc=%1&end=%2").arg(start).arg(guideWrittenAt_ + 1200);
    ASSERT_TRUE(waitFor(QStringLiteral("location.href === selfAddress + '#' + %1").arg(jsText(link))))
        << evaluate(QStringLiteral("return location.href;")).toString().toStdString();
    EXPECT_EQ(addressName(link.toStdString()), "Arşiv Haber") << "the player's title names the channel";

    // What the player does with the link: the service's redirect, its relay, the archive.
    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.get(QNetworkRequest(QUrl(link)));
    QSignalSpy done(reply, &QNetworkReply::finished);
    ASSERT_TRUE(done.wait(10000));
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    EXPECT_TRUE(reply->readAll().contains("parca.ts"));
    delete reply;
    EXPECT_EQ(archive.requests(), QStringList{QStringLiteral("/arsiv/index-%1-1800.m3u8").arg(start)});
}

TEST_F(UserList, APlaylistDroppedInTheFolderIsReadWhileTheServiceRunsAfterThoseReadBefore) {
    startService();
    // First in the folder by its name, but new: its channels go after those already listed.
    writeFile(playlistFolder() + QStringLiteral("/a-radyo.pls"),
              "[playlist]\nFile1=http://127.0.0.1:9/radyo.mp3\nTitle1=Yeni Radyo\nNumberOfEntries=1\n");
    EXPECT_TRUE(listBecomes(*service_, [](const QJsonObject& list) { return channelNames(list).contains(QStringLiteral("Yeni Radyo")); }, 10000));
    EXPECT_EQ(channelNames(listJson(*service_)).constLast(), QStringLiteral("Yeni Radyo"));
    QFile::remove(playlistFolder() + QStringLiteral("/benim.m3u"));
    EXPECT_TRUE(listBecomes(*service_, [](const QJsonObject& list) { return channelNames(list) == QStringList{QStringLiteral("Yeni Radyo")}; }, 10000));
}

TEST_F(UserList, AnAddressThatIsDownIsReadOnceItComesUpAndKeptWhenItGoesDown) {
    QTemporaryDir served;
    writeFile(served.filePath(QStringLiteral("liste.m3u")), "#EXTM3U\n#EXTINF:-1,Uzak Kanal\nhttp://127.0.0.1:9/uzak.m3u8\n");
    const quint16 port = freePorts().web;
    const QStringList options{QStringLiteral("--playlist"), QStringLiteral("http://127.0.0.1:%1/liste.m3u").arg(port)};
    const auto noticeSays = [](const QString& text) {
        return [text](const QJsonObject& list) {
            for (const QJsonValue notice : list[QStringLiteral("notices")].toArray())
                if (notice.toString().contains(text)) return true;
            return false;
        };
    };
    startService(options);
    EXPECT_TRUE(listBecomes(*service_, noticeSays(QStringLiteral("liste.m3u: adres açılamadı")), 10000));
    {
        const test::LoopbackHttpServer server(served.path(), port);
        ASSERT_EQ(server.port(), port);
        EXPECT_TRUE(listBecomes(*service_, [](const QJsonObject& list) { return channelNames(list).contains(QStringLiteral("Uzak Kanal")); }, 30000));
        ASSERT_EQ(service_->stopWith(SIGTERM), 0);
    }
    // Down again: the next run shows the last good copy, and says so.
    startService(options);
    EXPECT_TRUE(listBecomes(*service_, noticeSays(QStringLiteral("son alınan kopya gösteriliyor")), 10000));
    EXPECT_TRUE(channelNames(listJson(*service_)).contains(QStringLiteral("Uzak Kanal")));
}

}  // namespace

}  // namespace lumeq::service
