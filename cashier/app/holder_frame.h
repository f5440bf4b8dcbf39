#pragma once

#include <QString>
#include <QWidget>

namespace cashier {

/// A holder of the root stack: one child, filling it. Each keeps the name
/// and key of what it holds, so that its place in the stack and the boot
/// gate does not move when what it holds changes.
class HolderFrame : public QWidget {
  Q_OBJECT

 public:
  explicit HolderFrame(const QString& key, QWidget* parent = nullptr);

  /// Puts `child` below the holder; an earlier child is deleted.
  void setChild(QWidget* child);
};

}  // namespace cashier
