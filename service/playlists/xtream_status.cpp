/*
 * Reads a provider's player_api.php answer into an XtreamStatus: a problem phrase when the account
 * gives no channels now, and the server's time zone. The answer's user_info decides the problem in
 * a fixed order: unreadable, refused, then expired, disabled, banned or any state other than
 * Active.
 */
#include "playlists/xtream_status.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "playlists/playlist_entry.h"

namespace lumeq::service {

namespace {

// Providers write numbers as numbers or as strings.
qint64 number(const QJsonValue& value) {
    // Accepts both forms: "3" and 3 each give 3; a missing value gives 0.
    return value.isString() ? value.toString().trimmed().toLongLong() : qint64(value.toDouble());
}

}  // namespace

bool refusesAccount(int httpStatus) {
    return httpStatus == 401 || httpStatus == 403;
}

QString refusedAccountProblem() {
    return QStringLiteral("hesap reddedildi");
}

XtreamStatus parseXtreamStatus(const QByteArray& answer, qint64 nowSecs) {
    const QJsonObject whole = QJsonDocument::fromJson(answer).object();
    const QJsonObject user = whole.value(QLatin1String("user_info")).toObject();
    XtreamStatus status;
    // Read before the user checks, so the zone is kept even when a problem is returned.
    status.timeZone = shownText(whole.value(QLatin1String("server_info")).toObject().value(QLatin1String("timezone")).toString(), 64);
    if (user.isEmpty()) {
        status.problem = QStringLiteral("sağlayıcının yanıtı anlaşılmadı");
        return status;
    }
    // auth must equal 1, whether written as 1 or "1".
    if (number(user.value(QLatin1String("auth"))) != 1) {
        status.problem = refusedAccountProblem();
        return status;
    }
    const QString state = user.value(QLatin1String("status")).toString();
    const qint64 expires = number(user.value(QLatin1String("exp_date")));
    // Expiry is checked first, so an "Active" account whose exp_date is past still reports expiry;
    // exp_date 0 or absent means no end date. With nowSecs 100 and exp_date 50 the account has
    // expired.
    if (state.compare(QLatin1String("Expired"), Qt::CaseInsensitive) == 0 || (expires > 0 && expires < nowSecs))
        status.problem = QStringLiteral("hesabın süresi dolmuş");
    else if (state.compare(QLatin1String("Disabled"), Qt::CaseInsensitive) == 0)
        status.problem = QStringLiteral("hesap kapatılmış");
    else if (state.compare(QLatin1String("Banned"), Qt::CaseInsensitive) == 0)
        status.problem = QStringLiteral("hesap engellenmiş");
    else if (state.compare(QLatin1String("Active"), Qt::CaseInsensitive) != 0)
        status.problem = QStringLiteral("hesap kullanılamıyor (%1)").arg(shownText(state, 32));
    return status;
}

}  // namespace lumeq::service
