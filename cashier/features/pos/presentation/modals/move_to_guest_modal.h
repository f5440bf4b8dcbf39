#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <cstdint>
#include <optional>

class QWidget;

namespace cashier {

class AppLocalizations;

enum class MoveTargetKind { guest, takeaway };

/// Where a line is moved: to a guest by number, or to takeaway.
struct MoveTarget {
  using Kind = MoveTargetKind;
  Kind kind = Kind::guest;
  std::optional<int64_t> guestNo{};

  bool operator==(const MoveTarget&) const = default;
};

/// Asks where the line goes: one of `guestCount` guests, or takeaway when
/// `allowTakeaway`. A dialog on the desktop layout, a bottom sheet on the
/// mobile one; every row may be chosen, the line's own too. Answers nothing
/// when dismissed.
///
/// Keys: "move-panel", "move-caption", "move-name"; per row id ("guest-<n>"
/// or "takeaway"): "move-target-<id>", "move-badge-<id>", "move-label-<id>".
QCoro::Task<std::optional<MoveTarget>> showMoveToGuestModal(QWidget* context,
                                                            const AppLocalizations& l10n,
                                                            bool allowTakeaway, int64_t guestCount,
                                                            QString lineName);

}  // namespace cashier
