#pragma once

// The records before any Qt header, whose "slots" macro would eat a field.
#include "cashier/features/floor_plan/domain/hall_rooms.h"
#include "cashier/features/floor_plan/domain/reservation_overlay.h"
#include "core/models/order.h"
#include "core/models/reservation.h"
#include "core/models/restaurant_table.h"
#include "core/models/shift.h"
#include "core/models/user.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cashier/features/settings/domain/pos_settings.h"
#include "core/utils/date_time.h"

class QBoxLayout;
class QLineEdit;

namespace cashier {

class Consumer;
class FilterBtn;
class HallGrid;
class HallSidebar;
class StatChip;

/// The hall: rooms and tables with their live state, narrowed by room,
/// status, search and "My tables", and the start of every dine-in order. A
/// tap on a table resumes its order, repairs a table left occupied, settles a
/// due reservation, asks for the guests or opens the terminal.
class FloorPlanScreen : public QWidget {
  Q_OBJECT

 public:
  struct Inputs {
    /// Opens a dine-in order on the table.
    std::function<void(std::string tableId, int64_t tableNumber, std::optional<int64_t> guests,
                       std::optional<core::Reservation> reservation)>
        onTableSelected{};
    /// None when the floor plan is the home screen.
    std::function<void()> onBack{};
    /// None in the restaurant mode.
    std::function<void()> onSkipTable{};
    std::function<void(core::OrderType)> onOrderType{};
  };

  FloorPlanScreen(Consumer& consumer, Inputs inputs, QWidget* parent = nullptr);
  ~FloorPlanScreen() override;

  [[nodiscard]] const Inputs& inputs() const { return m_inputs; }

  // What the cashier narrows the hall by; each change rebuilds the screen.
  [[nodiscard]] const HallFilter& filter() const { return m_filter; }
  void selectRoom(std::optional<std::string> roomId);
  void setSearch(std::string text);
  void setMyTables(bool on);
  /// Sets `status`, or clears it when it is the one set.
  void toggleStatus(core::TableStatus status);
  void clearStatus();

  /// The rooms and all tables as last shown.
  [[nodiscard]] const HallRooms& rooms() const { return m_rooms; }
  /// The tables the grid shows now.
  [[nodiscard]] std::vector<core::RestaurantTable> _filtered() const;
  /// Where the room filter stands for this window.
  [[nodiscard]] CategoryPosition _filterMode() const;
  [[nodiscard]] HallGrid* grid() const { return m_grid; }

  /// What a tap on the card of `table` does.
  void _onTableTap(const core::RestaurantTable& table);

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  friend class HallGrid;

  void render();
  void applyFilter(const std::function<void(HallFilter&)>& change);
  void rebuildBody();
  void refreshControls();
  void refreshGrid();
  [[nodiscard]] QString layoutKey() const;
  [[nodiscard]] QWidget* makeHeader();
  [[nodiscard]] QWidget* makeStats(bool withSearch);
  [[nodiscard]] QWidget* makeToolbar();
  [[nodiscard]] QWidget* makeSkipButton();
  void fillRoomRow();
  void fillRoomColumn();
  [[nodiscard]] bool isWaiter() const;

  // The tap flow; each pass goes on after a wait only while its tap is the
  // latest one and the screen is still shown.
  QCoro::Task<> tapPass(core::RestaurantTable table, uint64_t tap);
  QCoro::Task<> occupiedPath(core::RestaurantTable table, uint64_t tap);
  QCoro::Task<std::optional<std::string>> _resolveActiveOrderId(core::RestaurantTable table,
                                                                uint64_t tap);
  QCoro::Task<> _confirmReleaseOrphanTable(core::RestaurantTable table, uint64_t tap);
  QCoro::Task<std::optional<core::Order>> _settledBillOnTable(core::RestaurantTable table,
                                                              std::string orderId);
  QCoro::Task<> _showSettledOrderActions(core::Order order, uint64_t tap);
  QCoro::Task<> _attachExistingOrder(core::RestaurantTable table, std::string orderId,
                                     uint64_t tap);
  QCoro::Task<> dueReservationPath(core::RestaurantTable table, ReservationOverlay overlay,
                                   uint64_t tap);
  QCoro::Task<std::optional<QString>> _showReservedTableDialog(core::RestaurantTable table,
                                                               ReservationOverlay overlay);
  QCoro::Task<> _freeReservation(ReservationOverlay overlay, std::string tableId, uint64_t tap);
  QCoro::Task<std::optional<core::Reservation>> _seatReservation(ReservationOverlay overlay,
                                                                 uint64_t tap);
  void _invalidateReservationSurfaces();
  QCoro::Task<> _showGuestDialog(core::RestaurantTable table, uint64_t tap);
  void _showTapSnack(const QString& message, bool isError = false);
  [[nodiscard]] bool latest(uint64_t tap) const { return tap == m_taps; }

  Consumer& m_consumer;
  Inputs m_inputs;
  HallFilter m_filter;
  HallRooms m_rooms{{}, {}};
  std::optional<std::vector<core::Order>> m_openOrders;
  std::optional<core::User> m_user;
  std::optional<core::Shift> m_shift;
  /// The grid's phase and error before filtering.
  int m_tablesPhase = 0;
  QString m_tablesError;
  ReservationOverlayMap m_overlays;
  core::DateTime m_now;
  QString m_builtLayout;
  /// Shown once in its window, so the body can be built at its real size.
  bool m_placed = false;
  uint64_t m_taps = 0;

  QBoxLayout* m_root = nullptr;
  QWidget* m_body = nullptr;
  QLineEdit* m_search = nullptr;
  HallGrid* m_grid = nullptr;
  HallSidebar* m_sidebar = nullptr;
  std::vector<StatChip*> m_statChips;
  std::vector<FilterBtn*> m_statusChips;
  FilterBtn* m_myTablesChip = nullptr;
  QWidget* m_roomRow = nullptr;
  QWidget* m_roomColumn = nullptr;
  QWidget* m_shiftLabel = nullptr;
};

}  // namespace cashier
