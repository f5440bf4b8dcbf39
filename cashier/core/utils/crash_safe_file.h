#pragma once

// The file steps of CrashSafePrefsStore, compiled apart from its JSON map:
// the two together made one of the heaviest compiles of the till.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cashier::crash_safe_file {

/// The whole file; throws std::system_error naming the step that failed.
std::string readWhole(const std::filesystem::path& file);

/// Writes the pieces that `text` gives, one after the other, to ".tmp" beside
/// the file, flushes it, renames it over the file and flushes the folder; the
/// pieces are read until save returns. False, with a warning logged, when
/// there is no folder or any step fails, `text` included.
bool save(const std::optional<std::filesystem::path>& folder, const std::string& fileName,
          const std::function<std::vector<std::string_view>()>& text);

}  // namespace cashier::crash_safe_file
