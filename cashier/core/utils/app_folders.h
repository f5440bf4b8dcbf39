#pragma once

#include <filesystem>
#include <optional>

namespace cashier {

/// The application's own data folder (the platform's application support
/// folder), or none when the platform gives none.
std::optional<std::filesystem::path> applicationDataFolder();

}  // namespace cashier
