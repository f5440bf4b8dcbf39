/*
 * Keeps an in-memory copy of the store's members that carry kPrefix, under names without it, and
 * answers reads from that copy. A write goes to the store first, with the prefix put back, then
 * updates the copy, and its future is shown to the save watchers before it is returned. Text that
 * arrives already encoded waits in m_undecoded and is parsed only when read.
 * installCrashSafePrefsStore() has to run before the first instance().
 */
#include "cashier/core/utils/preferences.h"

#include <stdexcept>
#include <utility>

#include <QFuture>
#include <nlohmann/json.hpp>

#include "cashier/core/utils/app_folders.h"
#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "core/utils/json_parse.h"

namespace cashier {

using nlohmann::ordered_json;

namespace {

std::shared_ptr<CrashSafePrefsStore>& installedStore() {
  static std::shared_ptr<CrashSafePrefsStore> store;
  return store;
}

}  // namespace

Preferences::Preferences(std::shared_ptr<CrashSafePrefsStore> store)
    : m_store(std::move(store)), m_values(std::make_unique<ordered_json>(ordered_json::object())) {
  const ordered_json stored = m_store->getAll(kPrefix);
  for (const auto& [name, value] : stored.items()) {
    (*m_values)[name.substr(kPrefix.size())] = value;
  }
}

Preferences::~Preferences() = default;

std::shared_ptr<Preferences> Preferences::instance() {
  static std::shared_ptr<Preferences> preferences;
  // The first successful call fixes the store for the process: installing another later does not
  // reach this object. When none is installed the pointer stays empty, so a call after the install
  // works.
  if (!preferences) {
    auto store = installedStore();
    if (!store) throw std::logic_error("preferences were read before a store was installed");
    preferences = std::make_shared<Preferences>(std::move(store));
  }
  return preferences;
}

// The result points into m_values, where ordered_json keeps its members in a vector. Use it before
// the next call that may add a member, and another find() can be one.
const ordered_json* Preferences::find(std::string_view key) const {
  ++m_accesses;
  if (const auto undecoded = m_undecoded.find(key); undecoded != m_undecoded.end()) {
    (*m_values)[std::string(key)] = core::parseOrderedJson(*undecoded->second);
    // Erased only after the parse has succeeded; if it throws, the text stays and the next read
    // tries again.
    m_undecoded.erase(undecoded);
  }
  const auto it = m_values->find(key);
  return it == m_values->end() ? nullptr : &*it;
}

std::optional<std::string> Preferences::getString(std::string_view key) const {
  // A value of another type reads as absent here, though containsKey() still answers true for it.
  const auto* value = find(key);
  if (value == nullptr || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

std::optional<bool> Preferences::getBool(std::string_view key) const {
  const auto* value = find(key);
  if (value == nullptr || !value->is_boolean()) return std::nullopt;
  return value->get<bool>();
}

bool Preferences::containsKey(std::string_view key) const {
  return find(key) != nullptr;
}

QFuture<bool> Preferences::setString(const std::string& key, std::string value) {
  return set(key, std::move(value));
}

QFuture<bool> Preferences::setString(const std::string& key,
                                     std::shared_ptr<const std::string> encoded) {
  ++m_accesses;
  // Goes first because the store throws on a null text, and the copy here must then stay as it
  // was.
  auto saved = m_store->setEncoded(std::string(kPrefix) + key, encoded);
  // The old decoded value goes, so the key lives only in m_undecoded until find() parses it.
  m_values->erase(key);
  m_undecoded.insert_or_assign(key, std::move(encoded));
  return watched(std::move(saved));
}

QFuture<bool> Preferences::setBool(const std::string& key, bool value) {
  return set(key, value);
}

QFuture<bool> Preferences::set(const std::string& key, ordered_json value) {
  ++m_accesses;
  auto saved = m_store->setValue(std::string(kPrefix) + key, value);
  // Without this, the next find() would parse the older text and overwrite the value set here.
  m_undecoded.erase(key);
  (*m_values)[key] = std::move(value);
  return watched(std::move(saved));
}

QFuture<bool> Preferences::remove(const std::string& key) {
  ++m_accesses;
  m_values->erase(key);
  m_undecoded.erase(key);
  return watched(m_store->remove(std::string(kPrefix) + key));
}

QFuture<bool> Preferences::saveAgain() {
  return watched(m_store->saveAgain());
}

// Watchers are held weakly, so the caller must keep its own pointer for as long as it wants to be
// told.
void Preferences::watchSaves(std::weak_ptr<const SaveWatcher> watcher) {
  m_watchers.push_back(std::move(watcher));
}

QFuture<bool> Preferences::watched(QFuture<bool> save) {
  std::erase_if(m_watchers, [](const auto& w) { return w.expired(); });
  // A copy: a watcher may add another one.
  const auto watchers = m_watchers;
  for (const auto& w : watchers) {
    // The lock keeps a watcher alive through its own call, and skips one that went away while
    // earlier ones ran.
    if (const auto watcher = w.lock()) (*watcher)(save);
  }
  return save;
}

bool installCrashSafePrefsStore() {
  // Nothing is read yet: the file is first opened by getAll() in the Preferences constructor, so
  // true here does not mean that a data folder was found.
  installedStore() = std::make_shared<CrashSafePrefsStore>(applicationDataFolder);
  return true;
}

}  // namespace cashier
