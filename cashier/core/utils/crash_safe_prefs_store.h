#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <QFuture>
#include <nlohmann/json_fwd.hpp>

namespace cashier {

/// The file under every preference: one compact JSON object in
/// "shared_preferences.json" of the application support folder. A save writes
/// the whole map to ".tmp", flushes it, renames it over the file and flushes
/// the folder, so a crash or power cut leaves either the old file or the new
/// one. A file that is not a JSON object is set aside (".corrupt", then
/// ".corrupt.1", ...) and the run starts with no preferences.
///
/// Used from the UI thread. The map changes at once; the file steps run on one
/// writer thread, in call order, each writing the map as it stood at its call.
class CrashSafePrefsStore {
 public:
  /// The application support folder, or none when it cannot be determined.
  using FolderLookup = std::function<std::optional<std::filesystem::path>()>;

  explicit CrashSafePrefsStore(FolderLookup supportFolder,
                               std::string baseName = "shared_preferences");
  /// Waits for the saves in flight.
  ~CrashSafePrefsStore();
  CrashSafePrefsStore(const CrashSafePrefsStore&) = delete;
  CrashSafePrefsStore& operator=(const CrashSafePrefsStore&) = delete;

  /// The members whose name begins with `prefix`, names unchanged. The first
  /// call of the store reads the file; an error other than a damaged file (one
  /// that cannot be opened) is thrown.
  [[nodiscard]] nlohmann::ordered_json getAll(std::string_view prefix);
  /// Sets or removes one member and saves; the future answers whether the
  /// file now holds the change.
  QFuture<bool> setValue(const std::string& key, const nlohmann::ordered_json& value);
  /// The same, with the value given as its own JSON text, which the file
  /// takes as it is: a long text written again at every change, whose caller
  /// keeps its parts escaped, is neither escaped nor copied again. getAll
  /// reads the value back from it.
  QFuture<bool> setEncoded(const std::string& key, std::shared_ptr<const std::string> encoded);
  QFuture<bool> remove(const std::string& key);
  /// Saves the members as they stand, for a save that failed.
  QFuture<bool> saveAgain();

  /// Blocks until every save called so far has finished (shutdown, tools).
  void waitForSaves();

 private:
  struct Writer;

  nlohmann::ordered_json& readPreferences();
  nlohmann::ordered_json readFromFile();
  QFuture<bool> writePreferences();
  void quarantine(const std::filesystem::path& file);
  std::optional<std::filesystem::path> applicationSupportPath() const;

  FolderLookup m_supportFolder;
  std::string m_fileName;
  std::unique_ptr<nlohmann::ordered_json> m_cache;
  // The JSON texts that callers gave for members, by name; such a member holds
  // only its place in the map.
  std::unordered_map<std::string, std::shared_ptr<const std::string>> m_encoded;
  std::unique_ptr<Writer> m_writer;
};

}  // namespace cashier
