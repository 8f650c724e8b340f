#pragma once

#include "state.h"

// Sets the six period numbers as "Berechnen" stores them.
inline void setPeriod(int fromDay, int fromMonth, int fromYear, int toDay, int toMonth, int toYear)
{
    startDay = fromDay;
    startMonth = fromMonth;
    startYear = fromYear;
    endDay = toDay;
    endMonth = toMonth;
    endYear = toYear;
}
