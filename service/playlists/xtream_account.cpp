/*
 * Reads a provider account from a small key=value text file and builds the addresses the service
 * fetches with it. readXtreamAccountFile opens the file and checks, on the opened handle, that the
 * user owns it and that it is closed to group and others. It reads at most the size limit and
 * hands the text to parseXtreamAccount. That function validates the server, user name, password
 * and output before it returns an account. The address builders join the stored server with a
 * fixed path and the percent-encoded credentials.
 */
#include "playlists/xtream_account.h"

#include <QFileInfo>
#include <QUrl>

#include <sys/stat.h>
#include <unistd.h>

#include "base/amount_text.h"
#include "base/regular_file.h"
#include "playlists/playlist_entry.h"
#include "stream_rules/media_name.h"

namespace lumeq::service {

namespace {

// An account is a handful of short lines.
constexpr qint64 kMaxAccountBytes = 64 * 1024;

// Percent-encodes every character outside the unreserved set, so a '&', '=' or '/' in a user name
// or password cannot split a query or a path: "a&b/c" becomes "a%26b%2Fc".
QString encoded(const QString& text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// The server as the addresses begin with it: a bare host:port is taken as http.
std::optional<QString> serverAddress(QString value) {
    if (!value.contains(QLatin1String("://"))) value.prepend(QLatin1String("http://"));
    QUrl url(value, QUrl::StrictMode);
    const bool web = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    // The addresses are built by appending a path and a query to this value, so a query, fragment
    // or user info here would be carried into every address; each of them, and any scheme but http
    // or https, makes the value unusable.
    if (!url.isValid() || !web || url.host().isEmpty() || url.hasQuery() || url.hasFragment() || !url.userInfo().isEmpty())
        return std::nullopt;
    QString path = url.path();
    while (path.endsWith(QLatin1Char('/'))) path.chop(1);
    url.setPath(path);
    return url.toString(QUrl::FullyEncoded);
}

QString userQuery(const XtreamAccount& account) {
    return QStringLiteral("username=%1&password=%2").arg(encoded(account.username), encoded(account.password));
}

}  // namespace

bool isXtreamAccountFile(const QString& source) {
    return source.endsWith(QLatin1String(".xtream"), Qt::CaseInsensitive) && !source.contains(QLatin1String("://"));
}

// Keys are matched case-insensitively and values are trimmed; a key given twice keeps its last
// value. Checks run only after every line is read, and the first missing or bad field found is the
// one reported.
XtreamAccountReading parseXtreamAccount(QStringView text) {
    XtreamAccount account;
    std::optional<QString> server;
    bool serverGiven = false;
    int number = 0;
    for (QStringView line : text.split(u'\n')) {
        // Counts blank and comment lines too, so the number in an error matches the line the user
        // sees in an editor.
        ++number;
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const qsizetype equals = line.indexOf(u'=');
        // A line without '=' yields an empty key, which matches no known key and is reported as
        // not understood.
        const QString key = equals < 0 ? QString() : line.left(equals).trimmed().toString().toLower();
        const QString value = equals < 0 ? QString() : line.mid(equals + 1).trimmed().toString();
        if (key == QLatin1String("server")) {
            serverGiven = true;
            // server and serverGiven are kept apart so that a missing server= and an unusable one
            // get different problems.
            server = serverAddress(value);
        } else if (key == QLatin1String("username")) {
            account.username = value;
        } else if (key == QLatin1String("password")) {
            account.password = value;
        } else if (key == QLatin1String("name")) {
            account.name = shownText(value, kMaxNameLetters);
        } else if (key == QLatin1String("output")) {
            // Lower-cased so that "M3U8" passes the check below.
            account.output = value.toLower();
        } else {
            return {std::nullopt, QStringLiteral("hesap dosyasının %1. satırı anlaşılmadı").arg(number)};
        }
    }
    if (!serverGiven) return {std::nullopt, QStringLiteral("hesap dosyasında server= yok")};
    if (!server) return {std::nullopt, QStringLiteral("server= bir http ya da https adresi değil")};
    if (account.username.isEmpty()) return {std::nullopt, QStringLiteral("hesap dosyasında username= yok")};
    if (account.password.isEmpty()) return {std::nullopt, QStringLiteral("hesap dosyasında password= yok")};
    if (account.output != QLatin1String("ts") && account.output != QLatin1String("m3u8"))
        return {std::nullopt, QStringLiteral("output= ts ya da m3u8 olmalı")};
    // The account gets its server only once every check has passed.
    account.server = *server;
    return {account, {}};
}

XtreamAccountReading readXtreamAccountFile(const QString& path) {
    QFile file;
    const FileOpening opening = openRegularFile(path, file);
    if (opening != FileOpening::Opened) return {std::nullopt, fileOpeningProblem(opening)};
    // Looked at on what was opened: the file read is the file checked.
    struct stat opened {};
    if (::fstat(file.handle(), &opened) != 0) return {std::nullopt, fileOpeningProblem(FileOpening::Failed)};
    // The file must belong to the effective user running the service.
    if (opened.st_uid != ::geteuid()) return {std::nullopt, QStringLiteral("hesap dosyası başka bir kullanıcının")};
    // Any group or other permission bit refuses the file: mode 0640 fails on the group's read bit,
    // while 0600 and 0400 pass.
    if ((opened.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return {std::nullopt, QStringLiteral("hesap dosyasını başkaları da açabiliyor; chmod 600 ile yalnızca senin olmalı")};
    // Reading one byte past the limit tells a file of exactly 65536 bytes (accepted) from a larger
    // one (65537 bytes read, refused) without reading it all.
    const QByteArray bytes = file.read(kMaxAccountBytes + 1);
    if (file.error() != QFileDevice::NoError) return {std::nullopt, fileOpeningProblem(FileOpening::Failed)};
    if (bytes.size() > kMaxAccountBytes)
        return {std::nullopt, QStringLiteral("hesap dosyası %1 sınırını aşıyor").arg(sizeText(kMaxAccountBytes))};
    return parseXtreamAccount(QString::fromUtf8(bytes));
}

// Accepts a null account, for a file that gave none; the file name is taken without its folders.
QString xtreamAccountLabel(const XtreamAccount* account, const QString& path) {
    return account && !account->name.isEmpty() ? account->name : QFileInfo(path).fileName();
}

QString xtreamApiAddress(const XtreamAccount& account, const QString& action) {
    QString address = account.server + QStringLiteral("/player_api.php?") + userQuery(account);
    // The action is appended as given, not percent-encoded.
    if (!action.isEmpty()) address += QStringLiteral("&action=") + action;
    return address;
}

QString xtreamStreamAddress(const XtreamAccount& account, const QString& streamId) {
    return QStringLiteral("%1/live/%2/%3/%4.%5")
        .arg(account.server, encoded(account.username), encoded(account.password), encoded(streamId), account.output);
}

QString xtreamGuideAddress(const XtreamAccount& account) {
    return account.server + QStringLiteral("/xmltv.php?") + userQuery(account);
}

}  // namespace lumeq::service
