#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/utils/queue_board.h"

namespace cashier {

/// The address of the customer display board that the branch server serves
/// under "/display": the board of `kind`, or of every queue without one, in
/// the given theme and ticket sizes. None when the saved base is no server
/// address (empty, or not an absolute http(s) URL with a host): the address
/// is opened by the system's handler of its scheme.
[[nodiscard]] std::optional<std::string> displayBoardUrl(std::string_view baseUrl,
                                                         std::optional<core::QueueKind> kind,
                                                         bool lightTheme, double maxSize,
                                                         double minSize);

}  // namespace cashier
