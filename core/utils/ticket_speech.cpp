/*
 * Turns a queue ticket into the sequence of clip keys that speaks its number.
 * queueTicketSpeechNumber reads the number, and uzbekNumberSpeechParts hands its magnitude to
 * appendParts, which adds keys in spoken order.
 */
#include "core/utils/ticket_speech.h"

#include "core/constants/speech_clip_keys.h"
#include "core/utils/text.h"

namespace core {
namespace {

// Works from thousands down: 1234 gives "1", the thousand clip, "2", the hundred clip, "30" and
// "4".
void appendParts(uint64_t n, std::vector<std::string>& out) {
  if (n == 0) return;
  if (n > 999) {
    const uint64_t t = n / 1000;
    const uint64_t r = n % 1000;
    if (r == 0) {
      // A round number is spoken by one clip if its key exists; otherwise the count of thousands
      // is spelled out first.
      std::string whole = std::to_string(n);
      if (isSpeechClipKey(whole)) {
        out.push_back(std::move(whole));
        return;
      }
    }
    // Recursion lets the count of thousands be a compound number itself, such as the 12 in 12000.
    appendParts(t, out);
    out.emplace_back(kSpeechClipThousand);
    if (r == 0) return;
    n = r;
  }
  if (n > 99) {
    const uint64_t h = n / 100;
    const uint64_t r = n % 100;
    if (r == 0) {
      out.push_back(std::to_string(n));  // "100" to "900" are all clips
      return;
    }
    out.push_back(std::to_string(h));
    out.emplace_back(kSpeechClipHundred);
    n = r;
  }
  uint64_t units = n;
  if (n >= 20) {
    out.push_back(std::to_string(n / 10 * 10));
    units = n % 10;
  } else if (n >= 10) {
    // 15 becomes "10" and "5".
    out.emplace_back("10");
    units = n - 10;
  }
  if (units > 0) out.push_back(std::to_string(units));
}

}  // namespace

std::optional<int64_t> queueTicketSpeechNumber(std::string_view ticket) {
  const auto value = parseInteger(trimText(ticket));
  if (!value || *value < 1) return std::nullopt;
  return value;
}

std::vector<std::string> uzbekNumberSpeechParts(int64_t number) {
  // The magnitude as unsigned: the smallest 64-bit integer has no positive
  // counterpart of its own type.
  const uint64_t n =
      number < 0 ? uint64_t{0} - static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
  std::vector<std::string> out;
  appendParts(n, out);
  return out;
}

}  // namespace core
