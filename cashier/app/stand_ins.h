#pragma once

// What the root application mounts in the place of subsystems that are not
// in the till yet. Each keeps the name and key of what it stands for, so
// that its place in the stack and the boot gate does not move when the real
// one arrives.

#include <memory>
#include <optional>

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include "cashier/core/providers/provider.h"
#include "cashier/core/providers/stream_controller.h"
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

/// What the scale reports: whether it answers, and its weight in kilograms
/// once it has one, steady or still settling.
struct ScaleState {
  bool connected = false;
  std::optional<double> weightKg{};
  bool stable = false;

  bool operator==(const ScaleState&) const = default;
};

/// The weighing scale's controller until the scale arrives: no scale is
/// connected unless states are handed in, and it counts its shut-downs.
class ScaleController {
 public:
  void shutdown() { ++m_shutdowns; }
  [[nodiscard]] int shutdowns() const { return m_shutdowns; }

  [[nodiscard]] const ScaleState& current() const { return m_current; }
  /// Every state from now on.
  [[nodiscard]] Stream<ScaleState> serviceStates() const { return m_states.stream(); }
  /// A new state of the scale, for every listener.
  void report(ScaleState state) {
    m_current = state;
    m_states.add(state);
  }

 private:
  int m_shutdowns = 0;
  ScaleState m_current;
  StreamController<ScaleState> m_states;
};

extern const Provider<std::shared_ptr<ScaleController>> scaleControllerProvider;

}  // namespace cashier
