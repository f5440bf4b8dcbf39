/*
 * Converts outbox entries to and from JSON, one at a time or as a whole queue. The record helpers
 * do the field work; `decodeList` adds recovery, pairing parsed elements with their original text
 * from `arrayElements` so that an unreadable one is kept as written and does not cost the others.
 */
#include "cashier/core/outbox/outbox_entry.h"

#include <nlohmann/json.hpp>

#include "core/records/record_error.h"
#include "core/records/record_json.h"
#include "core/records/record_json_text.h"
#include "core/utils/json_parse.h"
#include "core/utils/json_text.h"

namespace cashier {

using nlohmann::ordered_json;

namespace {

// The elements of a JSON array, each exactly as written. `text` must be a
// valid JSON array.
std::vector<std::string_view> arrayElements(std::string_view text) {
  std::vector<std::string_view> elements;
  size_t start = std::string_view::npos;
  size_t end = 0;  // one past the last character of the element, blanks left out
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        // Skips the escaped character, so \" does not end the string.
        ++i;
      } else if (c == '"') {
        inString = false;
        end = i + 1;
      }
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
    // Commas split at depth 1 alone: [{"a":[1,2]}, 3] gives {"a":[1,2]} and 3. For [] no start was
    // set, so nothing is added.
    if (depth == 1 && (c == ',' || c == ']')) {
      if (start != std::string_view::npos) elements.push_back(text.substr(start, end - start));
      start = std::string_view::npos;
      if (c == ']') break;
      continue;
    }
    if (c == '[' || c == '{') {
      if (++depth == 1) continue;  // the array itself
    } else if (c == ']' || c == '}') {
      --depth;
    } else if (c == '"') {
      inString = true;
    }
    if (depth >= 1 && start == std::string_view::npos) start = i;
    // Moves on non-blank characters, so [ 1 , 2 ] gives "1" and "2" without blanks.
    end = i + 1;
  }
  return elements;
}

}  // namespace

OutboxEntry OutboxEntry::fromJson(const ordered_json& j) {
  return core::record::readRecord<OutboxEntry>(j);
}

ordered_json OutboxEntry::toJson() const {
  return core::record::writeRecord(*this);
}

std::string OutboxEntry::toJsonText() const {
  return core::record::writeRecordText(*this);
}

OutboxEntry OutboxEntry::copyWith(std::optional<std::string> newLastError,
                                  int64_t newRetryCount) const {
  OutboxEntry copy = *this;
  copy.lastError = std::move(newLastError);
  copy.retryCount = newRetryCount;
  return copy;
}

std::string OutboxEntry::encodeList(const std::vector<OutboxEntry>& entries) {
  std::string text = "[";
  for (const auto& entry : entries) {
    // More than the opening bracket means an entry is already there.
    if (text.size() > 1) text += ',';
    core::record::appendRecordJson(text, entry);
  }
  text += ']';
  return text;
}

OutboxEntry::Decoded OutboxEntry::decodeList(std::string_view text) {
  Decoded decoded;
  // Empty text counts as an empty queue, not as unreadable.
  if (text.empty()) return decoded;
  const auto list = core::parseOrderedJsonOrDiscarded(text);
  if (!list.is_array()) {
    decoded.unreadable.emplace_back(text);
    return decoded;
  }
  const auto written = arrayElements(text);
  for (size_t i = 0; i < list.size(); ++i) {
    try {
      decoded.entries.push_back(fromJson(list[i]));
    } catch (const core::RecordReadError&) {
      // Both lists follow array order, so index i names the same element; re-serializing is the
      // fallback if the scan found fewer.
      decoded.unreadable.emplace_back(i < written.size() ? std::string(written[i])
                                                         : core::dumpJson(list[i]));
    }
  }
  return decoded;
}

}  // namespace cashier
