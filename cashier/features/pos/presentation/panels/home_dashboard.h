#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "cashier/features/pos/domain/dashboard_counts.h"
#include "core/enums/order_enums.h"
#include "core/models/shift.h"
#include "core/models/user.h"

class QScrollArea;

namespace cashier {

class AppLocalizations;
class Consumer;
class DashboardSection;
class SafeAreaScope;

/// What the shell hands the home screen: the signed-in user, the open shift
/// and the actions every row calls. An absent action hides its row.
struct HomeInputs {
  core::User user;
  core::Shift shift;
  std::function<void(core::OrderType)> onOrderType{};
  std::function<void()> onCloseShift{};
  std::function<void()> onOpenReservations{};
  std::function<void()> onOpenReadyDishes{};
  std::function<void()> onOpenSettings{};
  std::function<void()> onSwitchUser{};
  std::function<void()> onOpenQueue{};
  std::function<void()> onOpenActiveOrders{};
  std::function<void()> onOpenClosedOrders{};
  std::function<void()> onOpenTakeawayOrders{};
  std::function<void()> onOpenDeliveryOrders{};
  std::function<void()> onOpenReports{};
  std::function<void()> onOpenDebts{};
  std::function<void()> onCashMovement{};
  bool isFastfood = false;
};

/// Where the floating button stands: `inset` from the right and bottom edges
/// of the body, moved in from the toolkit's own end-float margin.
class HomeFabLocation {
 public:
  explicit HomeFabLocation(double inset = 40) : m_inset(inset) {}
  /// The button's top-left corner in a body of `body` for a button of `fab`.
  [[nodiscard]] QPointF place(const QRectF& body, const QSizeF& fab) const;
  [[nodiscard]] double inset() const { return m_inset; }
  bool operator==(const HomeFabLocation&) const = default;

 private:
  static constexpr double kToolkitMargin = 16;
  double m_inset;
};

/// The large green "ORDERS" pill with the count of open orders.
class OrdersFab : public QAbstractButton {
  Q_OBJECT

 public:
  OrdersFab(const QString& label, std::optional<int64_t> openOrders, QWidget* parent = nullptr);

  void setCount(const QString& label, std::optional<int64_t> openOrders);
  [[nodiscard]] QString countText() const;
  [[nodiscard]] QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString m_label;
  std::optional<int64_t> m_count;
};

/// The dashboard of cards with live counts and the floating "ORDERS" button.
class HomeDashboard : public QWidget {
  Q_OBJECT

 public:
  HomeDashboard(Consumer& consumer, HomeInputs inputs, QWidget* parent = nullptr);

  [[nodiscard]] const HomeInputs& inputs() const { return m_inputs; }
  [[nodiscard]] const std::vector<QPointer<DashboardSection>>& cards() const { return m_cards; }
  [[nodiscard]] int columns() const { return m_columns; }
  [[nodiscard]] OrdersFab* fab() const { return m_fab; }
  [[nodiscard]] QScrollArea* scrollArea() const { return m_scroll; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void build(const AppLocalizations& l10n, const DashboardCounts& counts);
  void relayout();

  HomeInputs m_inputs;
  QScrollArea* m_scroll;
  QWidget* m_page;
  OrdersFab* m_fab;
  std::vector<QPointer<DashboardSection>> m_cards;
  QPointer<SafeAreaScope> m_safeArea;
  int m_columns = 1;
  int m_laidOutWidth = -1;
};

/// The home of the till while an order type is to be chosen.
class HomeScreen : public QWidget {
  Q_OBJECT

 public:
  HomeScreen(Consumer& consumer, HomeInputs inputs, QWidget* parent = nullptr);

  [[nodiscard]] HomeDashboard* dashboard() const { return m_dashboard; }

 private:
  HomeDashboard* m_dashboard;
};

}  // namespace cashier
