#pragma once
// A provider account the user keeps in a NAME.xtream file of the playlist folder: its server,
// user name and password, from which the service fetches the account's channels and guide.
//
//     # comments and blank lines are left alone
//     name=Benim TV
//     server=http://provider.example:8080
//     username=ali
//     password=gizli
//     output=ts          (or m3u8)
//
// The file holds a password, so it is read only when it is the user's alone (mode 600 or
// less, owned by the user); and the password goes only into the addresses the service fetches
// and the stream addresses the channel links redirect to, never into a label, notice or log.
#include <QString>
#include <QStringView>

#include <optional>

namespace lumeq::service {

struct XtreamAccount {
    QString name;      // as the user named it; empty when the file gives none
    QString server;    // http or https, host, port and path, no slash at the end
    QString username;
    QString password;
    QString output = QStringLiteral("ts");  // the streams' container: "ts" or "m3u8"

    bool operator==(const XtreamAccount&) const = default;
};

struct XtreamAccountReading {
    std::optional<XtreamAccount> account;
    QString problem;  // one short Turkish phrase when there is no account
};

// Whether a playlist source is an account file (by its name's ending).
bool isXtreamAccountFile(const QString& source);

// The account a file's text gives, or what is wrong with it.
XtreamAccountReading parseXtreamAccount(QStringView text);

// The account of a file, read only when the file is a regular one and the user's alone.
XtreamAccountReading readXtreamAccountFile(const QString& path);

// How notices and logs name the account: its name, else the file's name.
QString xtreamAccountLabel(const XtreamAccount* account, const QString& path);

// SERVER/player_api.php?username=U&password=P[&action=ACTION]
QString xtreamApiAddress(const XtreamAccount& account, const QString& action = {});
// SERVER/live/U/P/STREAM.OUTPUT
QString xtreamStreamAddress(const XtreamAccount& account, const QString& streamId);
// SERVER/xmltv.php?username=U&password=P
QString xtreamGuideAddress(const XtreamAccount& account);

}  // namespace lumeq::service
