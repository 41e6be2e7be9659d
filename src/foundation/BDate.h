#pragma once
// The stored date and time of the system, and the current local date and time as numbers or
// texts for logs and text fields. The current time comes from the platform's clock, so that a
// test can fix it.

#include "foundation/FourCC.h"

#include <cstdint>
#include <string>
#include <string_view>

class TKorFile;

class BDate {
public:
    BDate() = default;
    BDate(int16_t year, int16_t month, int16_t day, int16_t hour, int16_t minute, int16_t second);
    virtual ~BDate() = default;
    BDate(const BDate&) = default;
    BDate& operator=(const BDate&) = default;

    // The year is kept whole, the other five as their low byte.
    void Set(int16_t year, int16_t month, int16_t day, int16_t hour, int16_t minute,
             int16_t second);
    int16_t GetAn() const { return fYear; }
    uint8_t GetMois() const { return fMonth; }
    uint8_t GetJour() const { return fDay; }
    uint8_t GetHeure() const { return fHour; }
    uint8_t GetMinute() const { return fMinute; }
    uint8_t GetSeconde() const { return fSecond; }

    // The current local date and time.
    void Now();

    // Stored form, 7 bytes: the year (16 bits), then month, day, hour, minute, second.
    void DoNeedDiskSpace(int32_t& size) const { size += 7; }
    OSErr Write(TKorFile* file) const;
    OSErr Read(TKorFile* file);

    // The short date ("05/03/2026") in the system's date order; empty when the order is
    // unknown.
    std::string GetShortDateTexte() const;

    friend bool operator==(const BDate& a, const BDate& b) {
        return a.fYear == b.fYear && a.fMonth == b.fMonth && a.fDay == b.fDay &&
               a.fHour == b.fHour && a.fMinute == b.fMinute && a.fSecond == b.fSecond;
    }

private:
    int16_t fYear = 0;
    uint8_t fMonth = 0;
    uint8_t fDay = 0;
    uint8_t fHour = 0;
    uint8_t fMinute = 0;
    uint8_t fSecond = 0;
};

// The current local time in the standard library's broken-down fields: the year counted from
// 1900, the month from 0 (January), the day of the month, hour, minute, second; extra gets 0.
// A null pointer is skipped.
void DateVals(int32_t* year, int32_t* month, int32_t* day, int32_t* hour, int32_t* minute,
              int32_t* second, int32_t* extra);

// The current local time formatted with strftime (at most 255 bytes; empty when the text would
// be longer), line feeds and carriage returns turned into spaces. The journal uses
// "%d/%m/%Y-%H:%M:%S".
std::string DateStr(std::string_view format);

// The current date ("%x") and time ("%X") texts; a null pointer is skipped.
void DateAndTimeStr(std::string* date, std::string* time);

// The current time in the standard library's fixed form ("Thu Mar  5 09:07:42 2026") followed
// by a space where that form ends its line.
std::string DateAndTimeStr();
