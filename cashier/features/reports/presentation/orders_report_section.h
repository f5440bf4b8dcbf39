#pragma once

// First: the records before any Qt header.
#include "core/models/order.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include <QCoro/QCoroTask>
#include <QWidget>

#include "cashier/features/reports/domain/report_models.h"

class QLabel;
class QStackedLayout;
class QToolButton;
class QVBoxLayout;

namespace cashier {

class Consumer;
class Failure;

/// The Orders tab: the range's orders 50 a page, newest load shown, with a
/// pager (previous, "n / pages", next, refresh) under them. A tap on a row
/// opens the order's details; its print button reprints the receipt. Only a
/// refresh, a page change or a range with another `from` or `to` loads
/// again. Made with `makeConsumerWidget`.
///
/// Keys: "report-section-orders"; the list's states "report-orders-loading",
/// "report-orders-error", "report-orders-empty", "report-orders-list"; rows
/// "report-order-row" with "report-order-id", "report-order-time",
/// "report-order-status", "report-order-items", "report-order-total",
/// "report-order-reprint"; "report-orders-previous", "report-orders-page",
/// "report-orders-next", "report-orders-refresh".
class OrdersSection : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kPageSize = 50;

  OrdersSection(Consumer& consumer, ReportRange range, QWidget* parent = nullptr);

  /// A range with another `from` or `to` goes back to the first page.
  void setRange(ReportRange range);

  [[nodiscard]] int page() const { return m_page; }
  [[nodiscard]] int64_t total() const { return m_total; }
  [[nodiscard]] const std::shared_ptr<const Failure>& failure() const { return m_failure; }
  /// Whether the newest load is still under way.
  [[nodiscard]] bool loading() const { return !m_loaded; }
  /// Loads that came to an end, the superseded ones included.
  [[nodiscard]] int finishedLoads() const { return m_finishedLoads; }
  [[nodiscard]] const std::vector<core::Order>& orders() const { return m_orders; }
  /// Shown rows, in the list's order.
  [[nodiscard]] std::vector<QWidget*> rows() const;
  /// The list's state on show: one of the four keys.
  [[nodiscard]] QString shownState() const;

  void goToPage(int page);
  void refresh();

 Q_SIGNALS:
  /// After the newest load has been drawn.
  void loaded();

 private:
  void _startLoad();
  QCoro::Task<> _load(int generation, ReportRange range, int page);
  void _draw();
  void _buildList();
  void _buildPager();
  QCoro::Task<> _reprint(core::Order order);
  QCoro::Task<> _openDetails(core::Order order);

  Consumer& m_consumer;
  ReportRange m_range;
  int m_page = 0;
  int64_t m_total = 0;
  std::shared_ptr<const Failure> m_failure;
  // The newest load: only it writes what the tab shows, so the pager always
  // matches the rows.
  int m_generation = 0;
  int m_finishedLoads = 0;
  bool m_loaded = false;
  std::optional<QString> m_thrown;
  std::vector<core::Order> m_orders;

  QStackedLayout* m_pages;
  QWidget* m_loading;
  QLabel* m_error;
  QLabel* m_empty;
  QWidget* m_rows;
  QVBoxLayout* m_rowColumn;
  QToolButton* m_previous;
  QLabel* m_pageLabel;
  QToolButton* m_next;
  QToolButton* m_refresh;
};

}  // namespace cashier
