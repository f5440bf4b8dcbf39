#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace local_db::testing {

/// What SQLite says a file's schema is, independent of column order: per table
/// its columns sorted by name ("name TYPE notnull default pk"), and per named
/// index "table(columns)" with " unique" and " partial" where they apply.
struct SchemaShape {
  std::map<std::string, std::vector<std::string>> columns;
  std::map<std::string, std::string> indexes;

  bool operator==(const SchemaShape&) const = default;
};

void PrintTo(const SchemaShape& shape, std::ostream* os);

SchemaShape shapeOf(const std::filesystem::path& file);

/// The shape of a file that this build creates.
const SchemaShape& newFileShape();

/// A new file's shape, plus the indexes that only the steps above `version` make.
SchemaShape shapeAfterUpgradeFrom(int version);

/// Every row of every table as text, tables by name and rows by key.
std::vector<std::string> dumpRows(const std::filesystem::path& file);

/// Checks, with gtest expectations, that a seeded file upgraded from `version`
/// holds every seed row with its values, the columns that arrived with their
/// defaults, and the rewrites of the steps above `version`. A time set to "now"
/// by the upgrade must lie within [nowFrom, nowTo] (seconds since the epoch).
void expectUpgradedSeedRows(const std::filesystem::path& file, int version, int64_t nowFrom,
                            int64_t nowTo);

int64_t secondsNow();

}  // namespace local_db::testing
