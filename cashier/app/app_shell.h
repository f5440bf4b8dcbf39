#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "cashier/app/cashier_screen.h"
#include "cashier/core/widgets/stand_in_screen.h"
#include "cashier/features/floor_plan/presentation/table_settings.h"
#include "cashier/features/orders_overview/domain/orders_view_types.h"
#include "cashier/features/shifts/domain/login_shift.h"
#include "core/enums/order_enums.h"
#include "core/models/order.h"
#include "core/models/reservation.h"
#include "core/models/restaurant_table.h"
#include "core/models/shift.h"
#include "core/models/user.h"
#include "core/ws/ws_message.h"

class QVBoxLayout;

namespace cashier {

class AggregatorArrivalAlert;
class AppLocalizations;
class BranchSettings;
class Consumer;
class ProviderContainer;
class QueueAudioController;
enum class ShiftWatchdogNotice;

/// What the till shows while its server is ready: the sign-in screen, the
/// lock screen, the shift restrictions, or the working screen of the current
/// choice inside the chrome; it leads a signed-in employee into a shift. Made
/// with `makeConsumerWidget<AppShell>(container, parent)` and shown inside a
/// navigator. A new shell starts at `login`, whoever is still signed in.
class AppShell : public QWidget {
  Q_OBJECT

 public:
  AppShell(Consumer& consumer, QWidget* parent = nullptr);
  ~AppShell() override;

  [[nodiscard]] CashierScreen screen() const { return m_screen; }
  /// The widget shown now (a screen, the splash or a restriction).
  [[nodiscard]] QWidget* content() const { return m_content; }

 protected:
  bool event(QEvent* event) override;

 private:
  // Computed on each build, and read again by the actions when they run.
  struct Derived {
    bool isWaiter = false;
    bool isFastfood = false;
    bool isRestaurant = true;
    bool waiterAtTables = false;
    std::vector<core::OrderType> allowedOrderTypes;
    bool mayPickOrderType = true;
    bool dineInSkipsFloorPlan = false;
    CashierScreen home = CashierScreen::orderType;
  };

  void build();
  /// Applies `change` and builds again.
  void setState(const std::function<void()>& change);
  void showContent(QWidget* content);
  [[nodiscard]] Derived derive(const std::optional<core::User>& user,
                               const BranchSettings& settings,
                               const std::optional<std::vector<core::RestaurantTable>>& tables);
  [[nodiscard]] Derived derivedNow();

  [[nodiscard]] QString buildKey(const core::User& user, const std::optional<core::Shift>& shift,
                                 ShiftGate gate, const Derived& d) const;
  [[nodiscard]] QWidget* buildGate(ShiftGate gate, const core::User& user, bool isWaiter);
  [[nodiscard]] QWidget* buildScreen(const core::User& user, const core::Shift& shift,
                                     const Derived& d);
  [[nodiscard]] QWidget* buildOrdersScreen(const core::User& user, const core::Shift& shift);
  [[nodiscard]] QWidget* frame(QWidget* body, const core::Shift& shift, const Derived& d);

  // Navigation.
  void _enterTerminal();
  void _onOrderType(core::OrderType type);
  void _skipTable(std::optional<core::OrderType> type = std::nullopt);
  void _onTableSelected(std::string tableId, int64_t tableNumber, std::optional<int64_t> guestCount,
                        std::optional<core::Reservation> reservation = std::nullopt);
  void _onBack();
  [[nodiscard]] std::function<void()> _headerBack();
  [[nodiscard]] std::function<void()> _floorPlanBack(const Derived& d);
  void _goHome();
  void _openOrders(OrdersInitialTab tab = OrdersInitialTab::standard);
  void _openMyOrders();
  void _openMyTables();
  void _openOrdersByWaiters();
  void _openQueue();
  QCoro::Task<> _openReports(bool ownScope = false);
  QCoro::Task<> _openDebts();
  QCoro::Task<> _openCashMovement();
  QCoro::Task<bool> _recordCashMovement(std::string shiftId);
  QCoro::Task<> _onOpenOrderPayment(core::Order order);
  [[nodiscard]] std::optional<TakeawayChip> _takeawayChipOrNull();
  void clearCurrentOrder();

  // Sign-in and shifts.
  QCoro::Task<> _onLogin(core::User user);
  QCoro::Task<> _resolveShiftAfterLogin(core::User user);
  QCoro::Task<> _requestOpenShift(core::User user);
  /// The shift decision for `user`, acted on while the shell is shown.
  QCoro::Task<> decideShift(core::User user, bool isWaiter, ActiveSessionsLoader loader);
  void actOn(const LoginShiftOutcome& outcome, const core::User& user, bool isWaiter);
  void _enterPosWithShift(core::Shift shift, bool isWaiter);
  QCoro::Task<> _showOpenShiftModal(core::User user);
  QCoro::Task<> _showShiftLookupError(core::User user, std::shared_ptr<const Failure> failure);
  QCoro::Task<> _showBranchShiftOpen(core::User user, core::Shift shift);
  QCoro::Task<> _showShiftHandover(core::User user, core::Shift shift);
  void _switchUser();
  void leaveTill();
  QCoro::Task<> _showCloseShiftModal();
  QCoro::Task<> _refreshWaiterShift();
  QCoro::Task<> _refreshShiftTotals();
  void logout();
  void showNotice(const QString& text);

  // Background work and event notices.
  void keepBackgroundAlive();
  void listenToBackgroundEvents();
  void followQueueAudioSetting();
  void onDeviceEvent(const core::WsMessage& message);
  void onCashMovementEvent(const core::WsMessage& message);
  void onSessionEvent(const core::WsMessage& message);
  void _showPrintStatusPayload(const nlohmann::ordered_json& payload);
  void showWatchdogNotice(ShiftWatchdogNotice notice);
  void onActiveOrders(const core::List<core::Order>& orders);

  Consumer& m_consumer;
  QVBoxLayout* m_layout;
  QPointer<QWidget> m_content;
  QString m_contentKey;
  bool m_building = false;
  bool m_buildAgain = false;

  CashierScreen m_screen = CashierScreen::login;
  std::optional<CashierScreen> m_lastBuiltScreen;
  std::optional<core::OrderType> m_orderType;
  std::optional<std::string> m_tableId;
  std::optional<int64_t> m_tableNumber;
  std::optional<int64_t> m_guestCount;
  std::optional<core::Reservation> m_reservation;
  std::optional<CashierScreen> m_returnScreen;
  OrdersInitialTab m_ordersTab = OrdersInitialTab::standard;
  TakeawayChip m_takeawayChip = TakeawayChip::both;
  bool m_resolvingShift = false;
  std::unique_ptr<QueueAudioController> m_queueAudio;
  std::unique_ptr<AggregatorArrivalAlert> m_arrivalAlert;
  std::optional<bool> m_lastQueueAudio;
};

}  // namespace cashier
