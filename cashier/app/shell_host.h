#pragma once

#include <functional>

class QWidget;

namespace cashier {

/// What the shell's parts need of the shell: the widget their dialogs and
/// notices go on, and a new build once they changed what it shows.
class ShellHost {
 public:
  /// The shell's widget: the parent of dialogs, the place of notices and
  /// the screen whose guard ends what it started.
  [[nodiscard]] virtual QWidget* shellWidget() = 0;
  /// Applies `change` and builds again.
  virtual void setState(const std::function<void()>& change) = 0;

 protected:
  ~ShellHost() = default;
};

}  // namespace cashier
