#include "cashier/core/outbox/outbox_store.h"

#include <algorithm>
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

// Each entry's JSON text by id, with the entry it was written from.
struct OutboxStore::WrittenEntries {
  std::unordered_map<std::string, std::pair<OutboxEntry, std::string>> byId;
  size_t lastSize = 0;
};

OutboxStore::OutboxStore(std::shared_ptr<Preferences> preferences)
    : m_preferences(std::move(preferences)), m_written(std::make_shared<WrittenEntries>()) {}

// What OutboxEntry::encodeList writes, taking the text of the last save for
// every entry that has not changed since: the whole queue is written again at
// every change, and most of it is as it was.
std::string OutboxStore::encode(const std::vector<OutboxEntry>& entries) const {
  auto& last = m_written->byId;
  decltype(WrittenEntries::byId) written;
  written.reserve(entries.size());
  std::string text;
  text.reserve(m_written->lastSize + m_written->lastSize / 8);
  text += '[';
  for (const auto& entry : entries) {
    if (text.size() > 1) text += ',';
    auto known = last.extract(entry.id);
    if (known && known.mapped().first == entry) {
      text += known.mapped().second;
      written.insert(std::move(known));
    } else {
      const auto [kept, fresh] = written.try_emplace(entry.id, entry, entry.toJsonText());
      text += fresh ? kept->second.second : entry.toJsonText();
    }
  }
  text += ']';
  last = std::move(written);
  m_written->lastSize = text.size();
  return text;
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
  return m_preferences->setString(key, encode(entries));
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
