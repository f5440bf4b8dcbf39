#pragma once

#include <optional>

#include "core/models/shift.h"
#include "core/utils/date_time.h"

namespace cashier {

/// An open shift whose accounting day is before the day of `now` (both read
/// as their calendar dates, without a zone conversion). Callers pass the
/// current local time.
[[nodiscard]] bool isStaleShift(const std::optional<core::Shift>& shift, const core::DateTime& now);

}  // namespace cashier
