#pragma once

#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include "cashier/core/ui/route.h"

class QHBoxLayout;

namespace cashier {

/// The POS modal card behind a dialog of the shell.
class ShellCard : public QWidget {
 protected:
  void paintEvent(QPaintEvent* event) override;
};

/// A modal alert of the shell: a title, a text and one button per action,
/// each closing the alert first; 440 wide, or on a phone the room a dialog
/// gets (40 from each side of the window), so that its height fits its width.
class ShellAlert : public ShellCard {
 public:
  ShellAlert(const QString& name, const QString& title, const QString& message);

  /// A button `name` whose press closes the alert with `name` as its answer.
  void addButton(const QString& name, const QString& label);

  [[nodiscard]] QSize sizeHint() const override;

 private:
  static constexpr int kWidth = 440;
  QHBoxLayout* m_buttons;
};

/// Closes the dialog that shows `content`, when it is still up.
void closeShellDialog(const QPointer<QWidget>& content, RouteResult result = std::nullopt);

/// The answer of an alert: the name of its pressed button, or empty.
[[nodiscard]] QString pressedButton(const RouteResult& result);

}  // namespace cashier
