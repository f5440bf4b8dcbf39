#include "cashier/core/outbox/outbox_store.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include <QCoro/QCoroFuture>
#include <nlohmann/json.hpp>

#include "cashier/core/utils/preferences.h"
#include "core/utils/json_parse.h"
#include "core/utils/json_text.h"
#include "core/utils/logger.h"

namespace cashier {

using nlohmann::ordered_json;

namespace {
const core::Logger& logger() {
  return core::Logger::get("cashier.outbox");
}
}  // namespace

// Each entry's JSON text escaped inside a JSON string, by id, with the entry
// it was written from and the last save that used it.
struct OutboxStore::WrittenEntries {
  struct Written {
    OutboxEntry entry;
    std::string escaped;
    uint64_t save = 0;
  };
  std::unordered_map<std::string, Written> byId;
  uint64_t saves = 0;
  size_t lastSize = 0;
};

namespace {

// The entry's text as it stands inside a JSON string: escaping goes
// character by character, so the escaped queue is its escaped entries joined.
std::string escapedInString(const OutboxEntry& entry) {
  std::string quoted;
  core::appendJsonString(quoted, entry.toJsonText());
  return quoted.substr(1, quoted.size() - 2);
}

}  // namespace

OutboxStore::OutboxStore(std::shared_ptr<Preferences> preferences)
    : m_preferences(std::move(preferences)), m_written(std::make_shared<WrittenEntries>()) {}

// What OutboxEntry::encodeList writes, as the JSON string the preference file
// holds, taking the text of the last save for every entry that has not
// changed since: the whole queue is written again at every change, and most
// of it is as it was.
std::string OutboxStore::encode(const std::vector<OutboxEntry>& entries) const {
  WrittenEntries& written = *m_written;
  const uint64_t save = ++written.saves;
  std::string out;
  out.reserve(written.lastSize + written.lastSize / 8);
  out += "\"[";
  for (size_t i = 0; i < entries.size(); ++i) {
    const OutboxEntry& entry = entries[i];
    if (i > 0) out += ',';
    const auto known = written.byId.find(entry.id);
    const bool kept = known != written.byId.end() && known->second.entry == entry;
    // Of two entries with one id (a file from elsewhere), the first keeps the slot.
    if (!kept && known != written.byId.end() && known->second.save == save) {
      out += escapedInString(entry);
      continue;
    }
    WrittenEntries::Written& slot = kept ? known->second : written.byId[entry.id];
    if (!kept) {
      slot.entry = entry;
      slot.escaped = escapedInString(entry);
    }
    slot.save = save;
    out += slot.escaped;
  }
  out += "]\"";
  std::erase_if(written.byId, [save](const auto& slot) { return slot.second.save != save; });
  written.lastSize = out.size();
  return out;
}

QCoro::Task<std::vector<OutboxEntry>> OutboxStore::load() const {
  const auto text = m_preferences->getString(std::string(kKey));
  if (!text || text->empty()) co_return {};
  auto decoded = OutboxEntry::decodeList(*text);
  if (decoded.unreadable.empty()) co_return std::move(decoded.entries);

  const std::string count = std::to_string(decoded.unreadable.size());
  // The unsent changes leave the queue only once they are safe elsewhere.
  auto keeping = keepAside(std::move(decoded.unreadable));
  if (co_await keeping) {
    logger().severe("the stored outbox held " + count + " unreadable part(s), moved to " +
                    std::string(kUnreadableKey) + "; " + std::to_string(decoded.entries.size()) +
                    " entries stay queued");
    auto saving = save(decoded.entries);
    co_await saving;
  } else {
    logger().severe("the stored outbox holds " + count + " unreadable part(s) that could not be " +
                    "kept aside; the stored queue stays as it is");
  }
  co_return std::move(decoded.entries);
}

QFuture<bool> OutboxStore::save(const std::vector<OutboxEntry>& entries) const {
  const std::string key(kKey);
  if (entries.empty()) return m_preferences->remove(key);
  return m_preferences->setString(key, std::make_shared<const std::string>(encode(entries)));
}

// A JSON array of the texts. Whatever the preference held before stays in
// front, as a text of its own when it was not such an array.
QCoro::Task<bool> OutboxStore::keepAside(std::vector<std::string> texts) const {
  const std::string key(kUnreadableKey);
  ordered_json kept = ordered_json::array();
  if (const auto earlier = m_preferences->getString(key); earlier && !earlier->empty()) {
    auto parsed = core::parseOrderedJsonOrDiscarded(*earlier);
    const bool ours = parsed.is_array() && std::all_of(parsed.begin(), parsed.end(),
                                                       [](const auto& e) { return e.is_string(); });
    if (ours) {
      kept = std::move(parsed);
    } else {
      kept.push_back(*earlier);
    }
  }
  for (auto& text : texts) kept.push_back(std::move(text));
  std::string encoded;
  try {
    encoded = core::dumpJson(kept);
  } catch (const core::JsonWriteError& e) {
    logger().severe(std::string("could not keep the unreadable outbox aside: ") + e.what());
    co_return false;
  }
  auto saved = m_preferences->setString(key, encoded);
  co_return co_await saved;
}

}  // namespace cashier
