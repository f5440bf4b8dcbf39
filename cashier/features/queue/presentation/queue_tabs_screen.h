#pragma once

// The records before any Qt header, whose "slots" macro would eat a field.
#include "core/models/order.h"
#include "core/models/shift.h"
#include "core/models/user.h"

#include <array>
#include <functional>

#include <QColor>
#include <QWidget>

class QAbstractButton;
class QLabel;
class QStackedWidget;

namespace cashier {

class Consumer;

/// The queue screen: the dine-in, takeaway and delivery boards and the orders
/// list in four tabs under an app bar with the spoken announcements' switch,
/// the boards' look and the customer display board's launcher. It starts on
/// the dine-in tab each time it is made.
class QueueTabsScreen : public QWidget {
  Q_OBJECT

 public:
  using OnOpenPayment = std::function<void(const core::Order&)>;

  QueueTabsScreen(Consumer& consumer, core::User user, core::Shift shift,
                  std::function<void()> onBack, OnOpenPayment onOpenPayment,
                  QWidget* parent = nullptr);
  ~QueueTabsScreen() override;

  [[nodiscard]] int currentTab() const { return m_current; }
  void setCurrentTab(int index);
  /// The selected tab's accent, which fills its indicator.
  [[nodiscard]] QColor _selectedAccent() const;
  [[nodiscard]] const OnOpenPayment& onOpenPayment() const { return m_onOpenPayment; }
  /// The widget of tab `index`: a board, or the orders list.
  [[nodiscard]] QWidget* tabContent(int index) const;

 protected:
  bool event(QEvent* event) override;

 private:
  void _appBar();
  void _render();
  void _onTabChanged();

  Consumer& m_consumer;
  core::User m_user;
  core::Shift m_shift;
  std::function<void()> m_onBack;
  OnOpenPayment m_onOpenPayment;

  int m_current = 0;
  QWidget* m_bar = nullptr;
  QWidget* m_band = nullptr;
  QLabel* m_title = nullptr;
  QAbstractButton* m_audio = nullptr;
  QAbstractButton* m_lookButton = nullptr;
  QAbstractButton* m_boardButton = nullptr;
  QAbstractButton* m_back = nullptr;
  std::array<QAbstractButton*, 4> m_tabs{};
  QStackedWidget* m_views = nullptr;
};

}  // namespace cashier
