#pragma once

// What the root application mounts in the place of subsystems that are not
// in the till yet. Each keeps the name and key of what it stands for, so
// that its place in the stack and the boot gate does not move when the real
// one arrives.

#include <memory>

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include "cashier/core/providers/provider.h"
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

/// The weighing scale's controller until the scale arrives: it only counts
/// its shut-downs.
class ScaleController {
 public:
  void shutdown() { ++m_shutdowns; }
  [[nodiscard]] int shutdowns() const { return m_shutdowns; }

 private:
  int m_shutdowns = 0;
};

inline const auto scaleControllerProvider = Provider<std::shared_ptr<ScaleController>>(
    "scaleControllerProvider", [](Ref&) { return std::make_shared<ScaleController>(); });

}  // namespace cashier
