#pragma once
// A provider account's channels, read on the playlists' thread from the copies of its two
// lists (get_live_categories and get_live_streams) that the service fetched: the groups in
// the provider's order, the channels of each by their number.
#include <QString>

#include <optional>

#include "playlists/playlist.h"
#include "playlists/xtream_account.h"
#include "playlists/xtream_status.h"

namespace lumeq::service {

// A big provider's streams list runs to tens of megabytes; one beyond this is not taken.
constexpr qint64 kMaxXtreamListBytes = 64LL * 1024 * 1024;

// One account as a reading thread gets it (see SourceToRead).
struct AccountToRead {
    QString source;                        // the account file's path
    std::optional<XtreamAccount> account;  // none when the file gives none
    QString accountProblem;                // why it gives none
    QString categoriesFile;                // the copies of the lists; they may not exist yet
    QString streamsFile;
    XtreamStatus status;                   // as the provider last said; empty before it has
    QString fetchProblem;                  // why the last fetch failed, or empty
};

// The account's playlist, named by the account's label: its last good channels (saying so when
// the last fetch failed) and its guide, with its status's problem in front when it gives none
// now; only the problem of a file that gives no account.
Playlist readAccount(const AccountToRead& read, const PlaylistLimits& limits = {});

// The entries of the two lists' documents, as readAccount gives them.
Playlist readXtreamLists(const XtreamAccount& account, const QByteArray& categories, const QByteArray& streams,
                         const PlaylistLimits& limits = {});

}  // namespace lumeq::service
