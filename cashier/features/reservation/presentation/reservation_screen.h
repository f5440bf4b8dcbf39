#pragma once

// The records before any Qt header, whose "slots" macro would eat a field.
#include "core/models/reservation.h"
#include "core/models/restaurant_table.h"
#include "core/records/list.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "cashier/core/providers/async_value.h"
#include "cashier/features/reservation/presentation/reservation_card_grid.h"

class QLabel;
class QLineEdit;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace ui_kit {
class ElidedLabel;
class PosButton;
}  // namespace ui_kit

namespace cashier {

class AppLocalizations;
class Consumer;
class DateFilterChip;
class SafeAreaScope;
class Timer;

/// The choices of the date menu, in its order.
enum class DateFilterChoice { today, tomorrow, all, pick };

/// The table reservations of one day (today at first), of another day or of
/// the whole reservation window, searched by name or phone, with counts by
/// status, badges that follow the clock, the details with their status
/// changes and the form for a new one. It reads the reservations and tables
/// only through their providers; its clock ticks every second and its list
/// is loaded again every 30 s.
///
/// Keys: "reservation-screen", "reservations-back", "reservations-title",
/// "reservations-date-chip", "reservations-date-reset", "reservations-date-menu"
/// (with "reservations-filter-" + "today", "tomorrow", "all", "pick"),
/// "reservations-clock", "reservations-today", "reservations-stat-" + "total",
/// "pending", "confirmed" (each with "-value"), "reservations-search",
/// "reservations-skeleton", "reservations-error" (with "-text"),
/// "reservations-retry", "reservations-empty", "reservations-grid",
/// "reservations-add".
class ReservationScreen : public QWidget {
  Q_OBJECT

 public:
  ReservationScreen(Consumer& consumer, std::function<void()> onBack, QWidget* parent = nullptr);
  ~ReservationScreen() override;

  /// Local midnight of today on the screen's clock.
  [[nodiscard]] core::DateTime _today() const;
  /// None: "All dates".
  [[nodiscard]] const std::optional<core::DateTime>& selectedDate() const { return m_selected; }
  [[nodiscard]] bool _isMobile() const;
  /// The chip's label for the selected date.
  [[nodiscard]] QString _buildDateFilterChip() const;
  /// The reservations whose name, or else phone, holds the query in lower
  /// case; all of them for an empty query. The order stays.
  [[nodiscard]] std::vector<core::Reservation> _filter(
      const core::List<core::Reservation>& reservations) const;
  [[nodiscard]] ReservationCard _card(const core::Reservation& reservation) const;
  [[nodiscard]] std::optional<ReservationBadge> _timeBadge(
      const core::Reservation& reservation) const;

  void _onDateFilterSelected(DateFilterChoice choice);
  QCoro::Task<> _pickDate();
  QCoro::Task<> _showDetails(core::Reservation reservation);
  QCoro::Task<> _onAddReservation();
  void _refreshList();

  [[nodiscard]] ReservationCardGrid* grid() const { return m_grid; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void rebuild();
  void render();
  void tick();
  void renderHeader();
  void renderStats();
  void relayout();
  void placeFloatingButton();
  void openDateMenu();
  void setSelected(std::optional<core::DateTime> date);
  [[nodiscard]] const AppLocalizations& l10n() const;

  Consumer& m_consumer;
  std::function<void()> m_onBack;
  std::optional<core::DateTime> m_selected;
  QString m_query;
  core::DateTime m_now;
  QString m_time;
  std::unique_ptr<Timer> m_timer;
  std::unique_ptr<Timer> m_refreshTimer;
  AsyncValue<core::List<core::Reservation>> m_list =
      AsyncValue<core::List<core::Reservation>>::loading();
  std::optional<std::vector<core::RestaurantTable>> m_tables;
  bool m_wasMobile = false;
  QPointer<SafeAreaScope> m_safeArea;

  QVBoxLayout* m_column;
  QWidget* m_header;
  ui_kit::PosButton* m_back;
  ui_kit::ElidedLabel* m_title;
  ui_kit::ElidedLabel* m_subtitle;
  DateFilterChip* m_chip;
  ui_kit::PosButton* m_reset;
  QWidget* m_clockBox;
  QLabel* m_clock;
  QLabel* m_todayLabel;
  QWidget* m_stats;
  std::vector<QLabel*> m_statValues;
  std::vector<QLabel*> m_statNames;
  QLineEdit* m_search;
  QStackedWidget* m_body;
  QWidget* m_skeleton;
  QWidget* m_error;
  QLabel* m_errorText;
  ui_kit::PosButton* m_retry;
  QWidget* m_empty;
  QLabel* m_emptyText;
  QScrollArea* m_scroll;
  ReservationCardGrid::Model* m_model;
  ReservationCardGrid* m_grid;
  ui_kit::PosButton* m_add;
};

}  // namespace cashier
