#pragma once

// The client's date object, and the functions that read its calendar parts.

#include "client/host/calls.h"
#include "client/host/record.h"
#include "client/host/registry.h"

namespace vantorel {

#pragma pack(push, 4)
struct OleDate {
    double days;      ///< Since 30 December 1899, in local time; the fraction is the time of day.
    int32_t invalid;  ///< 0 for a valid date, 1 for one that could not be made.
};
#pragma pack(pop)
CLIENT_SIZE(OleDate, 12);

// Each converts the date with the system's VariantTimeToSystemTime; a date that it cannot convert has
// 0 in each of its fields.
int32_t dateMonth(const OleDate& date);
int32_t dateDay(const OleDate& date);
int32_t dateHour(const OleDate& date);
int32_t dateMinute(const OleDate& date);

namespace client {
inline constexpr ClientFunction<0x418870, decltype(dateMonth)> dateMonth;
inline constexpr ClientFunction<0x4188d0, decltype(dateDay)> dateDay;
inline constexpr ClientFunction<0x418930, decltype(dateHour)> dateHour;
inline constexpr ClientFunction<0x418990, decltype(dateMinute)> dateMinute;
}  // namespace client

void addDateParts(Rows& rows);

}  // namespace vantorel
