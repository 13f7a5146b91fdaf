#pragma once
// One channel of a user's playlist, as the list page, the relay and the guide need it.
#include <QString>

namespace lumeq::service {

// Longer addresses are no stream's: a line that long is skipped, a logo that long dropped.
constexpr int kMaxAddressLength = 8192;

struct PlaylistEntry {
    QString name;      // never empty: the playlist's name, else tvg-name, else the address's
    QString address;   // the stream address as the playlist gives it, request options cut off
    bool playable = false;  // a network stream address the player will open; else listed as unavailable
    QString group;     // group-title or #EXTGRP; empty when the playlist gives none
    QString tvgId;     // the guide's channel id
    QString tvgName;   // the guide's channel name
    QString logo;      // tvg-logo when it is an http or https address: nobody has fetched it yet
    QString channelNumber;  // tvg-chno
    bool radio = false;
    QString userAgent;  // request headers the stream wants; empty when none
    QString referrer;
    QString catchupMode;  // how past programmes are reached: "xc" (a provider account's timeshift); empty: not at all
    int catchupDays = 0;  // how many days back they are kept
};

// Finishes an entry the parser has filled in: cleans the texts a page will show (no control
// characters, one space between words, names cut to a length a list can show), names it from
// its address when the playlist gave no name, and says whether its address can be offered.
void completeEntry(PlaylistEntry& entry);

// Whether the stream wants request headers (a user agent, a referrer): only such an entry is
// played through the relay; any other is played straight from its address.
bool wantsRequestHeaders(const PlaylistEntry& entry);

// Text from a playlist made fit to show: control characters and line breaks become spaces,
// runs of spaces one, no space at either end, at most maxLetters letters (never half a letter).
QString shownText(const QString& text, int maxLetters);

}  // namespace lumeq::service
