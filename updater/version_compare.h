#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include <QString>

#include "updater/release_version.h"

namespace updater {

/// True only when `candidate` is strictly newer than `current`. Build and
/// pre-release suffixes ("+5", "-beta") are ignored, missing positions count
/// as 0, and a text that is not a dotted list of whole numbers is never newer
/// nor older than anything.
[[nodiscard]] bool isNewerVersion(const QString& candidate, const QString& current);

/// The position of the newest of `versions`: the first one unless a later one
/// is newer than the one kept so far. None for an empty list.
[[nodiscard]] std::optional<std::size_t> indexOfLatest(const std::vector<QString>& versions);

/// The version of the newest release, in the same way; none for an empty list.
[[nodiscard]] std::optional<QString> latestVersion(const std::vector<ReleaseVersion>& releases);

/// The channel on which one exact release is offered again: "win-v1.2.3".
[[nodiscard]] QString rollbackChannel(const QString& version);
/// Whether `version` may name a rollback channel: digits and dots, with an
/// optional "-" or "+" suffix of letters, digits, "." and "-". The channel
/// becomes part of download addresses and folder names, so nothing else of
/// what the release list sends goes there.
[[nodiscard]] bool isChannelSafeVersion(const QString& version);

}  // namespace updater
