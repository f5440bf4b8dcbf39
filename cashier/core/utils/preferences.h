#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QtGlobal>
#include <nlohmann/json_fwd.hpp>

// Declared only: most users read, and the future's header costs each of them
// some 30 MB to compile; a caller of a setter includes <QFuture>.
QT_BEGIN_NAMESPACE
template <typename T>
class QFuture;
QT_END_NAMESPACE

namespace cashier {

class CrashSafePrefsStore;

/// The till's preferences: texts and flags under their keys
/// ("cashier.outbox.v1"). Reads are served from memory; each change takes
/// effect at once and its future answers whether the file holds it. Used from
/// the UI thread.
class Preferences {
 public:
  /// What the file puts in front of every key; members without it belong to
  /// someone else and are kept but never read.
  static constexpr std::string_view kPrefix = "till.";

  /// Reads the store's members; throws when the file cannot be read.
  explicit Preferences(std::shared_ptr<CrashSafePrefsStore> store);
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  /// The one object of the process, over the store that
  /// installCrashSafePrefsStore registered. Throws std::logic_error when none
  /// is installed, and what the constructor throws on first use.
  static std::shared_ptr<Preferences> instance();

  [[nodiscard]] std::optional<std::string> getString(std::string_view key) const;
  [[nodiscard]] std::optional<bool> getBool(std::string_view key) const;
  [[nodiscard]] bool containsKey(std::string_view key) const;

  QFuture<bool> setString(const std::string& key, std::string value);
  /// The same, with the value given only as a JSON string (quoted and
  /// escaped), which the file takes as it is (see CrashSafePrefsStore::setEncoded)
  /// and a read of the key decodes.
  QFuture<bool> setString(const std::string& key, std::shared_ptr<const std::string> encoded);
  QFuture<bool> setBool(const std::string& key, bool value);
  QFuture<bool> remove(const std::string& key);
  /// Writes the file again as the preferences stand, changes that failed to
  /// reach it included.
  QFuture<bool> saveAgain();

  /// Is handed each save's future as the save is made, in call order.
  using SaveWatcher = std::function<void(const QFuture<bool>&)>;
  /// Watches the saves for as long as `watcher` lives.
  void watchSaves(std::weak_ptr<const SaveWatcher> watcher);

  /// Reads and writes made so far, for checks that a path touches no preference.
  [[nodiscard]] uint64_t accessCount() const { return m_accesses; }

 private:
  QFuture<bool> set(const std::string& key, nlohmann::ordered_json value);
  QFuture<bool> watched(QFuture<bool> save);
  [[nodiscard]] const nlohmann::ordered_json* find(std::string_view key) const;

  std::shared_ptr<CrashSafePrefsStore> m_store;
  std::unique_ptr<nlohmann::ordered_json> m_values;  // keys without the prefix
  // Values given as JSON strings and not read since, decoded on the first read:
  // the outbox queue is set at every change and read once.
  mutable std::map<std::string, std::shared_ptr<const std::string>, std::less<>> m_undecoded;
  std::vector<std::weak_ptr<const SaveWatcher>> m_watchers;
  mutable uint64_t m_accesses = 0;
};

/// Registers a CrashSafePrefsStore over the application data folder as the
/// store behind Preferences::instance(). The first statement of main, before
/// anything reads a preference; answers true.
bool installCrashSafePrefsStore();

}  // namespace cashier
