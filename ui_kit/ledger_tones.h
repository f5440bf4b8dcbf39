#pragma once

#include <QColor>

namespace ui_kit {

/// The colours of what a debtor owes and has paid back, the same in either
/// brightness.
struct LedgerTones {
  LedgerTones() = delete;

  /// Owed: open balances, debts given, the debtor's badge.
  static QColor owed() { return QColor::fromRgba(0xFFEA580C); }
  /// Paid back: repayments, reversals, settled totals.
  static QColor repaid() { return QColor::fromRgba(0xFF10B981); }
  /// Overdue and refused.
  static QColor overdue() { return QColor::fromRgba(0xFFEF4444); }
};

}  // namespace ui_kit
