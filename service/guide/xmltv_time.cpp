/*
 * Turns an XMLTV time text into seconds since the epoch using fixed digit positions, an optional
 * seconds field and a zone suffix. Every field is range-checked, and each bad field gives nullopt
 * rather than a wrong time.
 */
#include "guide/xmltv_time.h"

#include <algorithm>
#include <cctype>

namespace lumeq::service {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The digits text[pos, pos + count) as a number, or -1.
int digitsAt(std::string_view text, std::size_t pos, std::size_t count) {
    // Text that is too short gives -1, like a non-digit does, so callers need only check for a
    // negative result.
    if (pos + count > text.size()) return -1;
    int value = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (!isDigit(text[i])) return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

bool sameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // Compares ASCII letters without case, through unsigned char so that bytes above
               // 127 are valid arguments to tolower.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1 to 12. xmltvTime checks it before calling this.
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar (H. Hinnant's
// days_from_civil). A guide is read at 50 MB/s or better, two times a programme: no QDateTime here.
qint64 daysSinceEpoch(int year, int month, int day) {
    // Years are counted from March, so the leap day falls at the end of a year. For example,
    // 1970-03-01 gives era 4, yearOfEra 370, dayOfYear 0 and dayOfEra 135139, so 584388 + 135139 −
    // 719468 = 59.
    year -= month <= 2;
    // Rounds the era toward minus infinity for negative years.
    const qint64 era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = year - int(era * 400);
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// The zone's offset east of UTC in seconds: "", "Z", "UTC", "GMT", "+HHMM", "+HH:MM", "+HH".
std::optional<int> zoneOffset(std::string_view zone) {
    if (zone.empty() || zone == "Z" || sameLetters(zone, "UTC") || sameLetters(zone, "GMT")) return 0;
    if (zone[0] != '+' && zone[0] != '-') return std::nullopt;
    const int sign = zone[0] == '+' ? 1 : -1;
    const std::string_view rest = zone.substr(1);
    const int hours = digitsAt(rest, 0, 2);
    int minutes = 0;
    // Only two, four or five characters after the sign are accepted. A five-character zone needs a
    // colon in its middle, and a two-character one means whole hours.
    if (rest.size() == 4) minutes = digitsAt(rest, 2, 2);
    else if (rest.size() == 5 && rest[2] == ':') minutes = digitsAt(rest, 3, 2);
    else if (rest.size() != 2) return std::nullopt;
    if (hours < 0 || hours > 14 || minutes < 0 || minutes > 59) return std::nullopt;
    // For example, "-0500" gives −18000. xmltvTime subtracts the offset, so a local 12:00 at −0500
    // becomes 17:00 UTC.
    return sign * (hours * 3600 + minutes * 60);
}

}  // namespace

std::optional<qint64> xmltvTime(std::string_view text) {
    text = trimmed(text);
    const int year = digitsAt(text, 0, 4);
    const int month = digitsAt(text, 4, 2);
    const int day = digitsAt(text, 6, 2);
    const int hour = digitsAt(text, 8, 2);
    const int minute = digitsAt(text, 10, 2);
    if (year < 0 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return std::nullopt;
    // Rejects days that do not exist, such as a 31st in a thirty-day month or 29 February outside
    // a leap year.
    if (day > daysInMonth(year, month)) return std::nullopt;
    std::size_t pos = 12;
    int second = 0;
    // Seconds are read only when a digit follows the minutes. Anything else from position 12 on is
    // taken as the zone.
    if (pos < text.size() && isDigit(text[pos])) {
        second = digitsAt(text, pos, 2);
        if (second < 0 || second > 59) return std::nullopt;
        pos += 2;
    }
    // The zone is trimmed again, so a space between the time and the zone is allowed, as in "…1200
    // +0100".
    const auto offset = zoneOffset(trimmed(text.substr(pos)));
    if (!offset) return std::nullopt;
    return daysSinceEpoch(year, month, day) * 86400 + hour * 3600 + minute * 60 + second - *offset;
}

}  // namespace lumeq::service
