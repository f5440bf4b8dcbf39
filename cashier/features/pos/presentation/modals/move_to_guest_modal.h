#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <cstdint>
#include <optional>

class QWidget;

namespace cashier {

class AppLocalizations;

/// Where a line is moved: to a guest by number, or to takeaway.
struct MoveTarget {
  enum class Kind { guest, takeaway };
  Kind kind = Kind::guest;
  std::optional<int64_t> guestNo{};

  bool operator==(const MoveTarget&) const = default;
};

/// Asks where the line goes: one of `guestCount` guests, or takeaway when
/// `allowTakeaway`. A dialog on the desktop layout, a bottom sheet on a
/// window narrower than 1024. Answers nothing when dismissed.
///
/// Keys: "move-to-guest-modal", "move-to-guest-<n>", "move-to-guest-takeaway".
QCoro::Task<std::optional<MoveTarget>> showMoveToGuestModal(QWidget* context,
                                                            const AppLocalizations& l10n,
                                                            bool allowTakeaway, int64_t guestCount,
                                                            QString lineName);

}  // namespace cashier
