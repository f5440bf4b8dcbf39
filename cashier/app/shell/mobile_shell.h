#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "cashier/app/cashier_screen.h"

class QVBoxLayout;

namespace cashier {

class AppLocalizations;
class Consumer;

enum class MobileTab { tables, orders, takeaway, cashDesk };

/// The tab's name as its identifying keys carry it ("cashDesk").
[[nodiscard]] QString mobileTabName(MobileTab tab);

/// The tab that `screen` belongs to in a mobile layout; none outside one and
/// on the screens without a tab bar.
[[nodiscard]] std::optional<MobileTab> mobileTabFor(bool usesMobileLayout, CashierScreen screen,
                                                    bool dineInSkipsFloorPlan);

/// The screen a tap on `tab` leads to; it always maps back to `tab`.
[[nodiscard]] CashierScreen screenForMobileTab(MobileTab tab, bool dineInSkipsFloorPlan);

/// The bottom bar of the mobile layouts: four tabs around the new-order button.
class MobileTabBar : public QWidget {
  Q_OBJECT

 public:
  MobileTabBar(const AppLocalizations& l10n, MobileTab current, bool dineInSkipsFloorPlan,
               std::function<void(MobileTab)> onTab, std::function<void()> onNewOrder,
               QWidget* parent = nullptr);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void resize();

  std::vector<QWidget*> m_tabs;
  QWidget* m_newOrder = nullptr;
};

/// The chrome alone, or in a mobile layout on a screen with a tab the chrome
/// above the tab bar. Made anew by the shell on every build; made with
/// `makeConsumerWidget<MobileShell>`.
class MobileShell : public QWidget {
  Q_OBJECT

 public:
  struct Inputs {
    CashierScreen screen = CashierScreen::orderType;
    bool dineInSkipsFloorPlan = false;
    std::function<void(MobileTab)> onTab{};
    std::function<void()> onNewOrder{};
  };

  /// Takes over `chrome`.
  MobileShell(Consumer& consumer, Inputs inputs, QWidget* chrome, QWidget* parent = nullptr);

  [[nodiscard]] QWidget* chrome() const { return m_chrome; }
  /// The tab bar shown now, if any.
  [[nodiscard]] MobileTabBar* tabBar() const { return m_tabBar; }

 protected:
  bool event(QEvent* event) override;

 private:
  void arrange(bool rebuild);

  Consumer& m_consumer;
  Inputs m_inputs;
  QVBoxLayout* m_column;
  QPointer<QWidget> m_chrome;
  QPointer<MobileTabBar> m_tabBar;
  std::optional<MobileTab> m_shownTab;
};

}  // namespace cashier
