#include "cashier/core/utils/crash_safe_prefs_store.h"

#include <deque>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <QPromise>
#include <QThreadPool>

#include <nlohmann/json.hpp>
#include "cashier/core/async/pool_job.h"

#include "cashier/core/utils/crash_safe_file.h"
#include "core/utils/json_parse.h"
#include "core/utils/json_text.h"
#include "core/utils/logger.h"
#include "core/utils/text.h"

namespace cashier {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

constexpr size_t kErrorTextBytes = 300;

const core::Logger& logger() {
  return core::Logger::get("crash_safe_prefs_store");
}

}  // namespace

// One thread, so the file steps of two saves never interleave and saves finish
// in the order they were called.
struct CrashSafePrefsStore::Writer {
  QThreadPool pool;
  Writer() { pool.setMaxThreadCount(1); }
};

CrashSafePrefsStore::CrashSafePrefsStore(FolderLookup supportFolder, std::string baseName)
    : m_supportFolder(std::move(supportFolder)),
      m_fileName(std::move(baseName) + ".json"),
      m_writer(std::make_unique<Writer>()) {}

CrashSafePrefsStore::~CrashSafePrefsStore() {
  waitForSaves();
}

void CrashSafePrefsStore::waitForSaves() {
  m_writer->pool.waitForDone();
}

ordered_json CrashSafePrefsStore::getAll(std::string_view prefix) {
  ordered_json result = ordered_json::object();
  for (const auto& [name, value] : readPreferences().items()) {
    if (!std::string_view(name).starts_with(prefix)) continue;
    const auto given = m_encoded.find(name);
    result[name] = given == m_encoded.end() ? value : core::parseOrderedJson(*given->second);
  }
  return result;
}

QFuture<bool> CrashSafePrefsStore::setValue(const std::string& key, const ordered_json& value) {
  readPreferences()[key] = value;
  m_encoded.erase(key);
  return writePreferences();
}

QFuture<bool> CrashSafePrefsStore::setEncoded(const std::string& key,
                                              std::shared_ptr<const std::string> encoded) {
  if (!encoded) throw std::invalid_argument("no text given for the preference " + key);
  readPreferences()[key] = nullptr;
  m_encoded[key] = std::move(encoded);
  return writePreferences();
}

QFuture<bool> CrashSafePrefsStore::remove(const std::string& key) {
  readPreferences().erase(key);
  m_encoded.erase(key);
  return writePreferences();
}

QFuture<bool> CrashSafePrefsStore::saveAgain() {
  readPreferences();
  return writePreferences();
}

ordered_json& CrashSafePrefsStore::readPreferences() {
  if (!m_cache) m_cache = std::make_unique<ordered_json>(readFromFile());
  return *m_cache;
}

ordered_json CrashSafePrefsStore::readFromFile() {
  const auto folder = applicationSupportPath();
  if (!folder) return ordered_json::object();
  const fs::path file = *folder / m_fileName;
  if (!fs::exists(file)) return ordered_json::object();
  const std::string text = crash_safe_file::readWhole(file);
  // An empty file is what a crash right after creating it leaves; there is
  // nothing in it worth keeping aside.
  if (text.empty()) return ordered_json::object();
  try {
    ordered_json decoded = core::parseOrderedJson(text);
    if (decoded.is_object()) return decoded;
    logger().severe(std::string("prefs file holds ") + decoded.type_name() +
                    ", not an object — quarantining and starting clean");
  } catch (const ordered_json::exception& e) {
    // The parser quotes the token it stopped in, which for a file cut off in
    // a long text is most of the file.
    std::string error(core::utf8Prefix(e.what(), kErrorTextBytes));
    if (error.size() < std::string_view(e.what()).size()) error += "…";
    logger().severe(
        "prefs file is corrupt (likely an interrupted write before crash-safe writes shipped) — "
        "quarantining and starting clean: " +
        error);
  }
  quarantine(file);
  return ordered_json::object();
}

// An earlier quarantined file may hold the only copy of unsent work, so a later
// one never takes its name.
void CrashSafePrefsStore::quarantine(const fs::path& file) {
  const std::string base = file.string() + ".corrupt";
  fs::path target = base;
  std::error_code ec;
  for (int n = 1; !ec && fs::exists(target, ec); ++n) target = base + "." + std::to_string(n);
  if (!ec) fs::rename(file, target, ec);
  if (ec) logger().warning("could not quarantine the corrupt prefs file: " + ec.message());
}

namespace {

// One member of the map as a save found it: its JSON text when a caller gave
// one, else a copy of its value.
struct SavedMember {
  std::string name;
  std::shared_ptr<const std::string> text;
  std::shared_ptr<const ordered_json> value;
};

// What core::dumpJson gives for the whole map, in pieces, each given text as
// it is rather than copied into one long text. The other pieces are kept in
// `held`, whose elements never move.
std::vector<std::string_view> filePieces(const std::vector<SavedMember>& members,
                                         std::deque<std::string>& held) {
  std::vector<std::string_view> pieces;
  std::string* run = &held.emplace_back("{");
  for (size_t i = 0; i < members.size(); ++i) {
    if (i > 0) *run += ',';
    core::appendJsonString(*run, members[i].name);
    *run += ':';
    if (!members[i].text) {
      *run += core::dumpJson(*members[i].value);
      continue;
    }
    pieces.emplace_back(*run);
    pieces.emplace_back(*members[i].text);
    run = &held.emplace_back();
  }
  *run += '}';
  pieces.emplace_back(*run);
  return pieces;
}

}  // namespace

QFuture<bool> CrashSafePrefsStore::writePreferences() {
  auto promise = std::make_shared<QPromise<bool>>();
  promise->start();
  QFuture<bool> future = promise->future();
  // Members shared rather than copied: the outbox's text is half a megabyte.
  auto members = std::make_shared<std::vector<SavedMember>>();
  members->reserve(m_cache->size());
  for (auto it = m_cache->begin(); it != m_cache->end(); ++it) {
    const auto given = m_encoded.find(it.key());
    if (given != m_encoded.end()) {
      members->push_back({it.key(), given->second, nullptr});
    } else {
      members->push_back({it.key(), nullptr, std::make_shared<const ordered_json>(it.value())});
    }
  }
  startOnPool(
      m_writer->pool, [promise, folder = applicationSupportPath(), fileName = m_fileName, members] {
        std::deque<std::string> held;
        promise->addResult(
            crash_safe_file::save(folder, fileName, [&] { return filePieces(*members, held); }));
        promise->finish();
      });
  return future;
}

std::optional<fs::path> CrashSafePrefsStore::applicationSupportPath() const {
  if (!m_supportFolder) return std::nullopt;
  auto folder = m_supportFolder();
  if (folder && folder->empty()) return std::nullopt;
  return folder;
}

}  // namespace cashier
