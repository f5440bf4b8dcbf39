#pragma once

#include <utility>

#include "core/utils/date_time.h"

namespace core {

/// Local midnight of the calendar day `day` shows in its own zone, and the
/// next local midnight: a day with a clock change is 23 or 25 hours long.
std::pair<DateTime, DateTime> localDayBounds(const DateTime& day);

}  // namespace core
