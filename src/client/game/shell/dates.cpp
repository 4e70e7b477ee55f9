/*
 * Reads single calendar parts from a date by letting the system split its day number into a
 * SYSTEMTIME. Each reader converts afresh through partsOf, and none of them looks at the date's
 * `invalid` field.
 */
#include "client/game/shell/dates.h"

#include "client/host/win_types.h"

namespace vantorel {
namespace {

constexpr Import<0x6b6334, int32_t(double date, SYSTEMTIME* parts)> variantTimeToSystemTime;

SYSTEMTIME partsOf(const OleDate& date) {
    // The zeros remain if the conversion fails. Month or day 0 then reveals the failure, but hour
    // 0 can also be midnight.
    SYSTEMTIME parts{};
    variantTimeToSystemTime(date.days, &parts);
    return parts;
}

}  // namespace

int32_t dateMonth(const OleDate& date) {
    return partsOf(date).wMonth;
}

int32_t dateDay(const OleDate& date) {
    return partsOf(date).wDay;
}

int32_t dateHour(const OleDate& date) {
    return partsOf(date).wHour;
}

int32_t dateMinute(const OleDate& date) {
    return partsOf(date).wMinute;
}

void addDateParts(Rows& rows) {
    addRows(rows, {
                      row(client::dateMonth, dateMonth, "date_month"),
                      row(client::dateDay, dateDay, "date_day"),
                      row(client::dateHour, dateHour, "date_hour"),
                      row(client::dateMinute, dateMinute, "date_minute"),
                  });
}

}  // namespace vantorel
