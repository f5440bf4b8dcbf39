#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "cashier/app/cashier_screen.h"
#include "cashier/app/shell_background.h"
#include "cashier/app/shell_host.h"
#include "cashier/app/shell_navigation.h"
#include "cashier/app/shell_rules.h"
#include "cashier/app/shell_screens.h"
#include "cashier/app/shell_shifts.h"
#include "cashier/features/shifts/domain/login_shift.h"
#include "core/models/shift.h"
#include "core/models/user.h"

class QVBoxLayout;

namespace cashier {

class Consumer;

/// What the till shows while its server is ready: the sign-in screen, the
/// lock screen, the shift restrictions, or the working screen of the current
/// choice inside the chrome; it leads a signed-in employee into a shift. Made
/// with `makeConsumerWidget<AppShell>(container, parent)` and shown inside a
/// navigator. A new shell starts at `login`, whoever is still signed in.
class AppShell : public QWidget, private ShellHost {
  Q_OBJECT

 public:
  AppShell(Consumer& consumer, QWidget* parent = nullptr);
  ~AppShell() override;

  [[nodiscard]] CashierScreen screen() const { return m_navigation.place().screen; }
  /// The widget shown now (a screen, the splash or a restriction).
  [[nodiscard]] QWidget* content() const { return m_content; }

 protected:
  bool event(QEvent* event) override;

 private:
  // ShellHost
  QWidget* shellWidget() override { return this; }
  void setState(const std::function<void()>& change) override;

  void build();
  void showContent(QWidget* content);

  [[nodiscard]] QString buildKey(const core::User& user, const std::optional<core::Shift>& shift,
                                 ShiftGate gate, const ShellRules& d) const;

  Consumer& m_consumer;
  QVBoxLayout* m_layout;
  QPointer<QWidget> m_content;
  QString m_contentKey;
  bool m_building = false;
  bool m_buildAgain = false;
  std::optional<CashierScreen> m_lastBuiltScreen;

  ShellNavigation m_navigation;
  ShellShifts m_shifts;
  ShellScreens m_screens;
  ShellBackground m_background;
};

}  // namespace cashier
