/*
 * Builds the address of the queue display from a server's base address, leaving out size and theme
 * settings that equal the defaults.
 */
#include "cashier/features/queue/domain/display_board_url.h"

#include "cashier/features/discovery/domain/discovered_server.h"
#include "core/utils/real_text.h"

namespace cashier {

namespace {

// These must match the sizes the display page assumes when min or max is absent.
constexpr double kDefaultMinSize = 2.4;
constexpr double kDefaultMaxSize = 24;

// Text of nothing but blanks gives an empty view, which the caller rejects.
std::string_view trimmed(std::string_view text) {
  constexpr std::string_view kSpace = " \t\n\r\f\v";
  const auto first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

const char* queueValue(std::optional<core::QueueKind> kind) {
  if (!kind) return "all";
  switch (*kind) {
    case core::QueueKind::takeaway:
      return "takeaway";
    case core::QueueKind::dineIn:
      return "dineIn";
    case core::QueueKind::delivery:
      // Delivery leaves the switch for the return below, which also ends the function for a value
      // outside the enum.
      break;
  }
  return "delivery";
}

}  // namespace

std::optional<std::string> displayBoardUrl(std::string_view baseUrl,
                                           std::optional<core::QueueKind> kind, bool lightTheme,
                                           double maxSize, double minSize) {
  std::string_view base = trimmed(baseUrl);
  while (base.ends_with('/')) base.remove_suffix(1);
  // Checked after trimming, so a base of slashes alone is refused too.
  if (base.empty() || !isServerBaseUrl(base)) return std::nullopt;
  std::string url(base);
  url += "/display?queue=";
  url += queueValue(kind);
  if (lightTheme) url += "&theme=light";
  // With no kind, the light theme and sizes 2.4 and 24, the base is followed by just
  // /display?queue=all&theme=light.
  if (minSize != kDefaultMinSize) url += "&min=" + core::plainRealText(minSize);
  if (maxSize != kDefaultMaxSize) url += "&max=" + core::plainRealText(maxSize);
  return url;
}

}  // namespace cashier
