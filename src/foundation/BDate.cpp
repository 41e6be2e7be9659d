/*
 * Keeps a date and time as six numbers that go to and from a file field by field, and turns the
 * platform clock's present moment into numbers or text. A clock reading goes straight into a BDate
 * or the DateVals pointers, or through LocalTime, which completes it as a std::tm for the text
 * functions. GetShortDateTexte alone makes its text from the stored fields, in an order taken from
 * a system resource.
 */
#include "foundation/BDate.h"

#include "foundation/TKorFile.h"

#include "platform/events/Clock.h"
#include "platform/resources/Resources.h"
#include "platform/system/Locale.h"

#include <cstdio>
#include <ctime>
#include <optional>

namespace {

// The platform clock's local time as the standard library's broken-down time, with the week
// day, the year day and the time zone filled in.
std::tm LocalTime() {
    platform::events::DateTime now = platform::events::Now();
    std::tm t{};
    t.tm_year = now.year - 1900;
    t.tm_mon = now.month - 1;
    t.tm_mday = now.day;
    t.tm_hour = now.hour;
    t.tm_min = now.minute;
    t.tm_sec = now.second;
    // A negative value asks mktime to work out whether daylight saving applies.
    t.tm_isdst = -1;
    // mktime may rewrite the fields it is given, for instance at an hour skipped by daylight
    // saving, so it works on a copy and the clock's own date and hour stay as read.
    std::tm normalised = t;
    if (std::mktime(&normalised) != std::time_t(-1)) {
        t.tm_wday = normalised.tm_wday;
        t.tm_yday = normalised.tm_yday;
        t.tm_isdst = normalised.tm_isdst;
        t.tm_gmtoff = normalised.tm_gmtoff;
        t.tm_zone = normalised.tm_zone;
    } else {
        // Without mktime the week day comes from the clock, whose count is one ahead of the
        // library's: 1 becomes 0 (Sunday) and 7 becomes 6. The year day stays 0.
        t.tm_wday = (now.dayOfWeek + 6) % 7;
        t.tm_isdst = 0;
    }
    return t;
}

std::string Format(const char* format, const std::tm& t) {
    char text[256];
    // The dates the program writes (journal, logs, notes in files) do not follow the locale.
    size_t n = platform::system::StrftimeC(text, sizeof text, format, &t);
    std::string s(text, n);
    for (char& c : s)
        if (c == '\n' || c == '\r') c = ' ';
    return s;
}

} // namespace

BDate::BDate(int16_t year, int16_t month, int16_t day, int16_t hour, int16_t minute,
             int16_t second) {
    Set(year, month, day, hour, minute, second);
}

void BDate::Set(int16_t year, int16_t month, int16_t day, int16_t hour, int16_t minute,
                int16_t second) {
    fYear = year;
    fMonth = uint8_t(month);
    fDay = uint8_t(day);
    fHour = uint8_t(hour);
    fMinute = uint8_t(minute);
    fSecond = uint8_t(second);
}

void BDate::Now() {
    platform::events::DateTime now = platform::events::Now();
    Set(int16_t(now.year), int16_t(now.month), int16_t(now.day), int16_t(now.hour),
        int16_t(now.minute), int16_t(now.second));
}

OSErr BDate::Write(TKorFile* file) const {
    // The braces evaluate the calls from left to right, which fixes the stored order. All six are
    // made even if an early one fails, and Read must keep the same order.
    return OrErr({file->Write(&fYear), file->Write(&fMonth), file->Write(&fDay),
                  file->Write(&fHour), file->Write(&fMinute), file->Write(&fSecond)});
}

OSErr BDate::Read(TKorFile* file) {
    return OrErr({file->Read(&fYear), file->Read(&fMonth), file->Read(&fDay), file->Read(&fHour),
                  file->Read(&fMinute), file->Read(&fSecond)});
}

std::string BDate::GetShortDateTexte() const {
    // The international formats resource 16383, else 0; its byte 7 is the date order.
    std::optional<std::string> formats = platform::resources::Data("itl0", 16383);
    if (!formats) formats = platform::resources::Data("itl0", 0);
    // The size is checked first because byte 7 is read below.
    if (!formats || formats->size() < 8) return {};
    int y = fYear, m = fMonth, d = fDay;
    char text[32];
    // For 5 March 2026, order 0 gives 03/05/2026, order 1 gives 05/03/2026 and order 3 gives
    // 03/2026/05.
    switch (uint8_t((*formats)[7])) {
    case 0:
        std::snprintf(text, sizeof text, "%02d/%02d/%04d", m, d, y);
        break;
    case 1:
        std::snprintf(text, sizeof text, "%02d/%02d/%04d", d, m, y);
        break;
    case 2:
        std::snprintf(text, sizeof text, "%04d/%02d/%02d", y, m, d);
        break;
    case 3:
        std::snprintf(text, sizeof text, "%02d/%04d/%02d", m, y, d);
        break;
    case 4:
        std::snprintf(text, sizeof text, "%02d/%04d/%02d", d, y, m);
        break;
    case 5:
        std::snprintf(text, sizeof text, "%04d/%02d/%02d", y, d, m);
        break;
    default:
        return {};
    }
    return text;
}

void DateVals(int32_t* year, int32_t* month, int32_t* day, int32_t* hour, int32_t* minute,
              int32_t* second, int32_t* extra) {
    platform::events::DateTime now = platform::events::Now();
    if (year) *year = now.year - 1900;
    if (month) *month = now.month - 1;
    if (day) *day = now.day;
    if (hour) *hour = now.hour;
    if (minute) *minute = now.minute;
    if (second) *second = now.second;
    if (extra) *extra = 0;
}

std::string DateStr(std::string_view format) {
    return Format(std::string(format).c_str(), LocalTime());
}

void DateAndTimeStr(std::string* date, std::string* time) {
    // One reading serves both texts, so they cannot fall on either side of midnight.
    std::tm t = LocalTime();
    if (date) *date = Format("%x", t);
    if (time) *time = Format("%X", t);
}

std::string DateAndTimeStr() {
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm t = LocalTime();
    char text[64];
    // The width of 3 supplies the space before the day, so the 5th gives two spaces and the 15th
    // one. The unsigned remainders keep both table indexes in range whatever the fields hold.
    std::snprintf(text, sizeof text, "%.3s %.3s%3d %.2d:%.2d:%.2d %d ",
                  kDays[unsigned(t.tm_wday) % 7], kMonths[unsigned(t.tm_mon) % 12], t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec, t.tm_year + 1900);
    return text;
}
