#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/models/shift.h"
#include "core/models/user.h"

class QScrollArea;

namespace cashier {

class AppLocalizations;
class Consumer;
class SafeAreaScope;

/// What the shell hands the cash desk; an absent action hides its tile.
struct CashDeskInputs {
  core::User user;
  core::Shift shift;
  bool isFastfood = false;
  /// Whether the user may see the shift's card and figures.
  bool canSeeShift = false;
  std::function<void()> onCloseShift{};
  std::function<void()> onOpenReservations{};
  std::function<void()> onSwitchUser{};
  std::function<void()> onOpenReports{};
  std::function<void()> onOpenDebts{};
  std::function<void()> onCashMovement{};
  std::function<void()> onOpenSettings{};
  std::function<void()> onOpenMyOrders{};
};

/// The phone's screen of the shift: its figures and the actions of the day.
class CashDeskScreen : public QWidget {
  Q_OBJECT

 public:
  CashDeskScreen(Consumer& consumer, CashDeskInputs inputs, QWidget* parent = nullptr);

  /// The shift's revenue per order, for a user who may see totals and a
  /// shift with orders; none otherwise.
  [[nodiscard]] static std::optional<double> avgCheck(const core::User& user,
                                                      const core::Shift& shift);

  [[nodiscard]] const CashDeskInputs& inputs() const { return m_inputs; }
  /// How often the page was built.
  [[nodiscard]] int builds() const { return m_builds; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void build(const AppLocalizations& l10n);
  void placeInSafeArea();

  Consumer& m_consumer;
  CashDeskInputs m_inputs;
  QScrollArea* m_scroll;
  QPointer<SafeAreaScope> m_safeArea;
  int m_builds = 0;
};

}  // namespace cashier
