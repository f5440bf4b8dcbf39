#pragma once

// The preference file a settings till starts from, written in the JSON
// library's own file so that the tills' bodies compile none of it.

#include <optional>
#include <string>

#include "cashier/features/settings/domain/pos_settings.h"

namespace test_support {
class TempDir;
}

namespace cashier::settings_test {

/// The file of preferences in `dir`: the stored record and, when `migrated`,
/// the marks of the migrations already made.
void writeSettingsFile(const test_support::TempDir& dir, const std::optional<PosSettings>& stored,
                       bool migrated = true);

/// What the stored record reads back as (a user scale out of range reads
/// within it).
std::string readBackText(const std::optional<PosSettings>& stored);

}  // namespace cashier::settings_test
