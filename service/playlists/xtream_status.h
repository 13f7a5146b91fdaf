#pragma once
// What a provider says of an account (player_api.php without an action): whether it gives
// channels now, and the zone of the server's clock. Only this is kept: the answer itself
// repeats the password.
#include <QByteArray>
#include <QString>

namespace lumeq::service {

struct XtreamStatus {
    QString problem;   // why the account gives no channels now, in plain Turkish; empty when it does
    QString timeZone;  // server_info.timezone ("Europe/Istanbul"); empty when not said
};

// The status in a player_api.php answer; nowSecs: the time to weigh exp_date against.
XtreamStatus parseXtreamStatus(const QByteArray& answer, qint64 nowSecs);

// Whether a server answering with this HTTP status (401, 403) refuses the account.
bool refusesAccount(int httpStatus);

// The problem of a refused account.
QString refusedAccountProblem();

}  // namespace lumeq::service
