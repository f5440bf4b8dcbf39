#pragma once

// The records before any Qt header, whose "slots" macro would eat a field.
#include "core/models/order.h"
#include "core/models/restaurant_table.h"
#include "core/models/shift.h"
#include "core/models/user.h"
#include "core/utils/date_time.h"
#include "core/utils/queue_board.h"

#include <QCoro/QCoroTask>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ui_kit/icons.h"

class QAbstractButton;
class QLabel;
class QScrollArea;
class QStackedWidget;

namespace ui_kit {
class ElidedLabel;
}  // namespace ui_kit

namespace cashier {

class AppLocalizations;
class Consumer;
class QueueCardList;
class Timer;
struct QueueCardRow;

/// The queue board of one kind in three columns, new, preparing and ready,
/// each ticket moved one step on by a tap. From `queueWideBreakpoint` on
/// (compared unscaled) the columns stand side by side; below it chips pick
/// the one column shown. The waiting times are repainted every 10 seconds.
class QueueBoardView : public QWidget {
  Q_OBJECT

 public:
  QueueBoardView(Consumer& consumer, core::QueueKind kind, core::User user, core::Shift shift,
                 QWidget* parent = nullptr);
  ~QueueBoardView() override;

  [[nodiscard]] core::QueueKind kind() const { return m_kind; }
  [[nodiscard]] bool isWide() const;
  [[nodiscard]] core::QueueColumn selectedColumn() const { return m_selectedColumn; }
  /// The list of a column in the layout shown now.
  [[nodiscard]] QueueCardList* list(core::QueueColumn column) const;

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Column {
    QWidget* frame = nullptr;
    QWidget* header = nullptr;
    ui_kit::ElidedLabel* label = nullptr;
    QLabel* count = nullptr;
    QStackedWidget* body = nullptr;
    QLabel* empty = nullptr;
    QueueCardList* list = nullptr;
  };

  void _wideBody();
  void _narrowBody();
  Column _column(core::QueueColumn column, bool showHeader, QWidget* parent);
  void _render();
  void _fill(Column& column, core::QueueColumn which, const core::QueueBoard& board,
             const AppLocalizations& l10n, bool dark);
  [[nodiscard]] QString _columnLabel(core::QueueColumn column) const;
  [[nodiscard]] QString _actionLabel(core::QueueColumn column) const;
  [[nodiscard]] ui_kit::Icon _actionIcon(core::QueueColumn column) const;
  [[nodiscard]] std::optional<int64_t> _tableNumber(
      const std::optional<std::string>& tableId) const;
  [[nodiscard]] QWidget* _card(core::QueueColumn column, const QueueCardRow& row, QWidget* parent);
  QCoro::Task<> _advance(core::Order order);
  void _chooseLayout();

  Consumer& m_consumer;
  core::QueueKind m_kind;
  core::User m_user;
  core::Shift m_shift;

  std::unique_ptr<Timer> _timer;
  core::DateTime _now;
  std::set<std::string> _busy;
  core::QueueColumn m_selectedColumn = core::QueueColumn::newOrders;

  QStackedWidget* m_layouts = nullptr;
  QWidget* m_wide = nullptr;
  QWidget* m_narrow = nullptr;
  std::array<Column, 3> m_wideColumns{};
  std::array<Column, 3> m_narrowColumns{};
  std::array<QAbstractButton*, 3> m_chips{};
  QStackedWidget* m_narrowStack = nullptr;
  QScrollArea* m_chipStrip = nullptr;
  const AppLocalizations* m_l10n = nullptr;
  std::optional<std::vector<core::RestaurantTable>> m_tables;
  int64_t m_look = 0;
  std::string m_lookKey;
};

}  // namespace cashier
