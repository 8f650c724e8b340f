#pragma once

// The calendar with its public holidays and the tariff of one call. Dates are
// (day, month, four-digit year); zones 0-9; hours 0-23.

int dayOfYear(int day, int month, int year);  // 0 for a month outside 1-12
int easterDayOfYear(int year);
int isEasterMonday(int day, int month, int year);
int isWhitMonday(int day, int month, int year);
int isWorkingDay(int day, int month, int year);

// Charge units of a call of the given seconds, all charged at the unit length
// of one hour and one date. An hour outside 0-23 is taken modulo 24.
int chargeUnits(int day, int month, int year, int hour, int seconds, int zone);

// Lengths of one charge unit in tenths of a second.
extern const int weekdayTariff[10][24];
enum HolidayBand { nightBand = 0, dayBand = 1 };
extern const int holidayTariff[10][2];
