// The web panes module: made from the module as built, its libraries loaded on a
// thread of their own once asked to prepare while its root object lives on the
// thread that makes the panes; refused from anything else, a relative name included;
// without it the list window shows its failure layout, with one line in the log,
// and the player still plays.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWebEngineView>
#include <memory>

#include "app/player_application.h"
#include "app/web_panes_module.h"
#include "channels/qt_list_window.h"
#include "support/loopback_http_server.h"
#include "support/test_streams.h"
#include "support/x11_tools.h"

namespace lumeq {
namespace {

using namespace std::chrono_literals;

const QString kBuiltModule = QStringLiteral(LUMEQ_WEB_PANES_MODULE);

// The warnings of the module's loader while it lives.
class LoaderWarnings {
public:
    LoaderWarnings() {
        lines().clear();
        previous_ = qInstallMessageHandler(&LoaderWarnings::keep);
    }
    ~LoaderWarnings() { qInstallMessageHandler(previous_); }
    static QStringList& lines() {
        static QStringList kept;
        return kept;
    }

private:
    static void keep(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type == QtWarningMsg && qstrcmp(context.category, "lumeq.webpanes") == 0) lines() << text;
    }
    QtMessageHandler previous_;
};

TEST(WebPanesModule, MakesTheRealPanesFromTheModuleAsBuilt) {
    QWidget window;
    WebPanesModule module({kBuiltModule});
    std::unique_ptr<WebPanes> panes = module.make(window);
    ASSERT_NE(panes, nullptr);
    for (QWidget* view : {&panes->listView(), &panes->stripView()}) {
        EXPECT_NE(qobject_cast<QWebEngineView*>(view), nullptr);
        EXPECT_EQ(view->parentWidget(), &window);
    }
    EXPECT_NE(&panes->listView(), &panes->stripView());
    // The module stays loaded: a second make is served too.
    EXPECT_NE(module.make(window), nullptr);
}

// Asks the dynamic loader without loading anything.
bool loadedInProcess(const QString& file) {
    void* handle = dlopen(QFile::encodeName(file).constData(), RTLD_LAZY | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

TEST(WebPanesModule, LoadsItsLibrariesOnPrepareWhileTheRootObjectWaitsForTheFirstMake) {
    // A copy of its own, which no other test has loaded.
    QTemporaryDir scratch;
    const QString copy = QDir(scratch.path()).filePath(QStringLiteral("lumeq-web-panes.so"));
    ASSERT_TRUE(QFile::copy(kBuiltModule, copy));
    WebPanesModule module({copy});
    QThread::msleep(200);
    EXPECT_FALSE(loadedInProcess(copy)) << "loaded before it was asked to prepare";
    module.prepare();
    // No event loop runs meanwhile: the loading goes on beside this thread.
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!loadedInProcess(copy) && std::chrono::steady_clock::now() < deadline) QThread::msleep(10);
    EXPECT_TRUE(loadedInProcess(copy)) << "the module was not loaded before the first make";
    module.prepare();  // once is enough

    QWidget window;
    ASSERT_NE(module.make(window), nullptr);
    // The same root object the module's loader made, living on the making thread, as
    // the panes' parent window does.
    QPluginLoader same(copy);
    QObject* root = same.instance();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->thread(), QThread::currentThread());
}

TEST(WebPanesModule, IsLookedForBesideTheProgramOnly) {
    const QStringList places = WebPanesModule::besideProgram();
    ASSERT_EQ(places.size(), 2);
    EXPECT_EQ(places[0], QCoreApplication::applicationDirPath() + QStringLiteral("/lumeq-web-panes.so"));
    EXPECT_TRUE(QDir::isAbsolutePath(places[1]));
    EXPECT_TRUE(places[1].endsWith(QStringLiteral("/lumeq-live-tv/lumeq-web-panes.so"))) << places[1].toStdString();
}

struct Refused {
    const char* what;
    // Sets up what the loader is given, in a scratch folder that is the current one.
    std::function<QString(const QDir& scratch)> candidate;
};

const Refused kRefused[] = {
    {"a file that is not there", [](const QDir& scratch) { return scratch.filePath(QStringLiteral("lumeq-web-panes.so")); }},
    {"a file that is no library",
     [](const QDir& scratch) {
         QFile file(scratch.filePath(QStringLiteral("lumeq-web-panes.so")));
         EXPECT_TRUE(file.open(QIODevice::WriteOnly));
         file.write("not a library");
         return file.fileName();
     }},
    {"another Qt module",
     [](const QDir&) {
         const QString xcb = QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms/libqxcb.so");
         EXPECT_TRUE(QFile::exists(xcb));
         return xcb;
     }},
    {"the real module by a name relative to the current folder",
     [](const QDir& scratch) {
         EXPECT_TRUE(QFile::copy(kBuiltModule, scratch.filePath(QStringLiteral("lumeq-web-panes.so"))));
         return QStringLiteral("lumeq-web-panes.so");
     }},
};

class WebPanesModuleRefuses : public testing::TestWithParam<Refused> {
protected:
    WebPanesModuleRefuses() { QDir::setCurrent(scratch.path()); }
    ~WebPanesModuleRefuses() override { QDir::setCurrent(before); }

    QString before = QDir::currentPath();
    QTemporaryDir scratch;
};

TEST_P(WebPanesModuleRefuses, MakesNoPanesAndSaysSoOnce) {
    ASSERT_TRUE(scratch.isValid());
    WebPanesModule module({GetParam().candidate(QDir(scratch.path()))});
    LoaderWarnings warnings;
    module.prepare();
    QWidget window;
    EXPECT_EQ(module.make(window), nullptr);
    EXPECT_EQ(module.make(window), nullptr);
    EXPECT_EQ(LoaderWarnings::lines().size(), 1) << LoaderWarnings::lines().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(window.findChildren<QWidget*>().isEmpty());
}

TEST_P(WebPanesModuleRefuses, EndsQuietlyWhenPreparedWithoutAMake) {
    ASSERT_TRUE(scratch.isValid());
    LoaderWarnings warnings;
    {
        WebPanesModule module({GetParam().candidate(QDir(scratch.path()))});
        module.prepare();
    }
    EXPECT_TRUE(LoaderWarnings::lines().isEmpty()) << LoaderWarnings::lines().join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Files, WebPanesModuleRefuses, testing::ValuesIn(kRefused),
                         [](const testing::TestParamInfo<Refused>& refused) { return "case" + std::to_string(refused.index); });

TEST(PlayerWithoutWebPanesModule, ShowsTheListWindowsFailureLayoutAndStillPlays) {
    test::TestStreams streams;
    ASSERT_TRUE(streams.makeClip(QStringLiteral("clip.mkv"), {.seconds = 30})) << streams.error().toStdString();
    // The engine plays what a channel pick would hand it: a web address.
    test::LoopbackHttpServer server(streams.root());
    ASSERT_NE(server.port(), 0);
    QTemporaryDir empty;
    WebPanesModule missing({QDir(empty.path()).filePath(QStringLiteral("lumeq-web-panes.so"))});
    LoaderWarnings warnings;
    PlayerApplication player(missing);
    ASSERT_TRUE(player.start());
    QtListWindow* list = player.listWindow();
    ASSERT_NE(list, nullptr);

    ASSERT_TRUE(test::waitUntil([&] { return list->webEngineStarted(); }, 30s));
    const Form2& form = list->form2();
    ASSERT_TRUE(test::waitUntil([&] { return list->view().command1()->geometry() == QRect(112, 160, 81, 25); }, 30s))
        << "the help button is not where the failure layout has it";
    EXPECT_EQ(form.Label3.top(), 130) << "\"Bağlantı Kurulamadı\" is not shown";
    EXPECT_EQ(form.Label2.top(), 500) << "\"Bağlanıyor...\" is still shown";
    EXPECT_FALSE(form.Picture1.visible());
    EXPECT_FALSE(form.timer1Enabled());
    EXPECT_EQ(LoaderWarnings::lines().size(), 1);

    MediaPlayer& media = player.form1().media();
    media.setUrl(server.url(QStringLiteral("clip.mkv")));
    EXPECT_TRUE(test::waitUntil([&] { return media.playState() == Playing; }, 30s));
    EXPECT_TRUE(player.view().isVisible());
}

}  // namespace
}  // namespace lumeq
