#pragma once

// What the root application mounts in the place of subsystems that are not
// in the till yet. Each keeps the name and key of what it stands for, so
// that its place in the stack and the boot gate does not move when the real
// one arrives.

#include <QString>
#include <QWidget>

#include "cashier/core/widgets/stand_in_screen.h"

namespace cashier {

/// A holder of the root stack: one child, filling it.
class HolderFrame : public QWidget {
  Q_OBJECT

 public:
  explicit HolderFrame(const QString& key, QWidget* parent = nullptr);

  /// Puts `child` below the holder; an earlier child is deleted.
  void setChild(QWidget* child);
};

}  // namespace cashier
