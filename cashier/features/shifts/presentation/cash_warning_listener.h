#pragma once

#include <QWidget>

#include "core/models/shift.h"

namespace cashier {

class Consumer;

/// Holds the app shell as its one child and, each time the current shift
/// changes to a shift whose expected cash reaches the branch's threshold,
/// shows the cash warning once for that shift (key "cash-warning-listener").
class CashWarningListener : public QWidget {
  Q_OBJECT

 public:
  explicit CashWarningListener(Consumer& consumer, QWidget* parent = nullptr);

  /// Puts `child` below the listener; an earlier child is deleted.
  void setChild(QWidget* child);

 private:
  void onShift(const core::Shift& shift);

  Consumer& m_consumer;
};

}  // namespace cashier
