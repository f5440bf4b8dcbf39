#pragma once

#include <functional>

namespace local_db {

class Session;

/// What the opening sequence found and is about to leave in the file.
struct OpeningDetails {
  int versionBefore = 0;  // the user version the file held; 0 for a new file
  int versionNow = 0;     // the schema version it is stored with when opening succeeds

  [[nodiscard]] bool wasCreated() const { return versionBefore == 0; }
  [[nodiscard]] bool hadUpgrade() const {
    return versionBefore != 0 && versionBefore != versionNow;
  }
};

/// The three steps the opening sequence hands to the schema. They run on the
/// worker, after the pragmas, inside the one transaction that also stores the
/// new user version, so an opening that fails or is cut short leaves the file
/// as it was and the next opening starts again from the stored version:
/// - `onCreate` for a new file (user version 0);
/// - `onUpgrade(from, to)` for a file whose version differs from the build's,
///   lower or higher;
/// - `beforeOpen` on every opening, after either of them.
struct MigrationStrategy {
  std::function<void(Session&)> onCreate;
  std::function<void(Session&, int from, int to)> onUpgrade;
  std::function<void(Session&, const OpeningDetails&)> beforeOpen;
};

}  // namespace local_db
