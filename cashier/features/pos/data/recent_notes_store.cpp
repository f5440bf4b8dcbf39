/*
 * Keeps the recently used notes as one JSON array in the preferences, which add reads, changes and
 * writes back whole. Both add and list start from readEntries, so damaged data is treated alike on
 * either path. No parsed copy outlives a call, so each call works on what the preference holds at
 * that moment.
 */
#include "cashier/features/pos/data/recent_notes_store.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <QCoro/QCoroFuture>
#include <nlohmann/json.hpp>

#include "cashier/core/time/timer_factory.h"
#include "cashier/core/utils/preferences.h"
#include "core/utils/text.h"

namespace cashier {

namespace {

using Json = nlohmann::ordered_json;

// A member that is not a text reads as the empty text.
std::string_view textOf(const Json& entry, const char* key) {
  const auto it = entry.find(key);
  if (it == entry.end() || !it->is_string()) return {};
  // The view points into the entry's own string, so the entry must outlive it.
  return it->get_ref<const std::string&>();
}

// The stored entries; anything but an array of objects counts as none.
std::vector<Json> readEntries(const Preferences& preferences) {
  const std::optional<std::string> stored = preferences.getString(kRecentNotesKey);
  if (!stored || stored->empty()) return {};
  // With exceptions switched off, broken text parses to a discarded value, which the array check
  // below turns into no entries.
  Json parsed = Json::parse(*stored, nullptr, false);
  if (!parsed.is_array()) return {};
  std::vector<Json> entries;
  entries.reserve(parsed.size());
  for (auto& entry : parsed) {
    if (!entry.is_object()) return {};
    entries.push_back(std::move(entry));
  }
  return entries;
}

// Newest first; the times are local ISO-8601 texts of one form, so text order
// is time order.
void sortNewestFirst(std::vector<Json>& entries) {
  // An entry without a time compares as the empty text and sinks to the end, so it is the first to
  // be cut.
  std::ranges::stable_sort(entries, [](const Json& a, const Json& b) {
    return textOf(a, "lastUsedAt") > textOf(b, "lastUsedAt");
  });
}

}  // namespace

RecentNotesStore::RecentNotesStore(std::shared_ptr<Preferences> preferences,
                                   std::shared_ptr<TimerFactory> timers)
    : m_preferences(std::move(preferences)), m_timers(std::move(timers)) {}

QCoro::Task<> RecentNotesStore::add(std::string note) {
  const std::string trimmed(core::trimText(note));
  if (trimmed.empty()) co_return;
  std::vector<Json> entries = readEntries(*m_preferences);
  // Dropping the earlier use first turns a repeated note into a refresh instead of a duplicate.
  std::erase_if(
      entries, [&](const Json& entry) { return core::trimText(textOf(entry, "text")) == trimmed; });
  const std::size_t kept = entries.size();
  Json fresh = Json::object();
  fresh["text"] = trimmed;
  fresh["lastUsedAt"] = m_timers->clock().now().toLocal().toIso8601();
  entries.push_back(std::move(fresh));
  // With 20 other notes kept, the new one makes 21, and the cut drops the oldest. Below that the
  // array may stay unsorted, since list sorts what it reads.
  if (kept >= kMaxNotes) {
    sortNewestFirst(entries);
    entries.resize(kMaxNotes);
  }
  // The coroutine's own pointer keeps the preferences alive while it is suspended, even if the
  // store is destroyed meanwhile.
  const std::shared_ptr<Preferences> preferences = m_preferences;
  co_await preferences->setString(std::string(kRecentNotesKey), Json(std::move(entries)).dump());
}

std::vector<std::string> RecentNotesStore::list() const {
  std::vector<Json> entries = readEntries(*m_preferences);
  sortNewestFirst(entries);
  std::vector<std::string> notes;
  notes.reserve(entries.size());
  for (const Json& entry : entries) {
    const std::string_view text = core::trimText(textOf(entry, "text"));
    if (!text.empty()) notes.emplace_back(text);
  }
  return notes;
}

}  // namespace cashier
