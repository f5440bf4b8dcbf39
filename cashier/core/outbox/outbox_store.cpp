#include "cashier/core/outbox/outbox_store.h"

#include <algorithm>
#include <utility>

#include <QCoro/QCoroFuture>
#include <nlohmann/json.hpp>

#include "cashier/core/utils/preferences.h"
#include "core/utils/json_text.h"
#include "core/utils/logger.h"

namespace cashier {

using nlohmann::ordered_json;

namespace {
const core::Logger& logger() {
  return core::Logger::get("cashier.outbox");
}
}  // namespace

OutboxStore::OutboxStore(std::shared_ptr<Preferences> preferences)
    : m_preferences(std::move(preferences)) {}

QCoro::Task<std::vector<OutboxEntry>> OutboxStore::load() const {
  const auto text = m_preferences->getString(std::string(kKey));
  if (!text || text->empty()) co_return {};
  auto decoded = OutboxEntry::decodeList(*text);
  if (decoded.unreadable.empty()) co_return std::move(decoded.entries);

  const std::string count = std::to_string(decoded.unreadable.size());
  // The unsent changes leave the queue only once they are safe elsewhere.
  if (co_await keepAside(std::move(decoded.unreadable))) {
    logger().severe("the stored outbox held " + count + " unreadable part(s), moved to " +
                    std::string(kUnreadableKey) + "; " + std::to_string(decoded.entries.size()) +
                    " entries stay queued");
    co_await save(decoded.entries);
  } else {
    logger().severe("the stored outbox holds " + count + " unreadable part(s) that could not be " +
                    "kept aside; the stored queue stays as it is");
  }
  co_return std::move(decoded.entries);
}

QCoro::Task<bool> OutboxStore::save(std::vector<OutboxEntry> entries) const {
  const std::string key(kKey);
  if (entries.empty()) co_return co_await m_preferences->remove(key);
  co_return co_await m_preferences->setString(key, OutboxEntry::encodeList(entries));
}

// A JSON array of the texts. Whatever the preference held before stays in
// front, as a text of its own when it was not such an array.
QCoro::Task<bool> OutboxStore::keepAside(std::vector<std::string> texts) const {
  const std::string key(kUnreadableKey);
  ordered_json kept = ordered_json::array();
  if (const auto earlier = m_preferences->getString(key); earlier && !earlier->empty()) {
    auto parsed = ordered_json::parse(*earlier, nullptr, false);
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
  co_return co_await m_preferences->setString(key, encoded);
}

}  // namespace cashier
