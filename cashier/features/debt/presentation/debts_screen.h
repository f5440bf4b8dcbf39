#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QCoro/QCoroTask>
#include <QDate>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include "cashier/features/debt/data/debt_repository.h"
#include "core/models/debt.h"

class QLabel;
class QLineEdit;
class QListView;
class QStackedWidget;
class QVBoxLayout;

namespace cashier {

class Consumer;
class Timer;
class DebtorRowModel;
class HeaderButton;

/// The branch's debtors, open or settled, narrowed by a period and a name
/// search, with their count and total as the server gives them; a row opens
/// the debtor's ledger, and with `canRepay` an open row takes a repayment.
class DebtsScreen : public QWidget {
  Q_OBJECT

 public:
  DebtsScreen(Consumer& consumer, std::function<void()> onBack, bool canRepay,
              QWidget* parent = nullptr);
  ~DebtsScreen() override;

  [[nodiscard]] bool canRepay() const { return m_canRepay; }
  /// The filter of the list shown.
  [[nodiscard]] DebtListQuery listQuery() const;
  /// The debtors shown, after the search.
  [[nodiscard]] const std::vector<core::DebtorSummary>& shownDebtors() const;
  /// Where row `row`'s repayment button is, in the list's viewport; empty
  /// when the row has none.
  [[nodiscard]] QRect repayButtonRect(int row) const;
  [[nodiscard]] QListView* list() const { return m_list; }
  /// Row `row` as it reads: name, subtitle (kind and detail) and amount.
  [[nodiscard]] QStringList rowTexts(int row) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void build();
  void render();
  /// Runs `render` as the consumer's render function, after a change of the screen's own state.
  void redraw();
  void applyRows(const std::vector<core::DebtorSummary>& debtors);
  void selectStatus(core::DebtorStatus status);
  void refresh();
  void layOutHeader();
  void onRowReleased(const QPoint& at);
  QCoro::Task<> _pickDate(bool start);
  QCoro::Task<> _openRepayment(core::DebtorSummary summary);
  QCoro::Task<> _openHistory(core::DebtorSummary summary);

  Consumer& m_consumer;
  std::function<void()> m_onBack;
  bool m_canRepay;

  QString m_search;
  core::DebtorStatus m_status = core::DebtorStatus::open;
  std::optional<QDate> m_from;
  std::optional<QDate> m_to;
  QDate m_today;
  bool m_dialogOpen = false;

  QWidget* m_header = nullptr;
  QVBoxLayout* m_headerColumn = nullptr;
  QLabel* m_title = nullptr;
  QLabel* m_summary = nullptr;
  HeaderButton* m_openTab = nullptr;
  HeaderButton* m_settledTab = nullptr;
  QLineEdit* m_searchField = nullptr;
  HeaderButton* m_fromButton = nullptr;
  HeaderButton* m_toButton = nullptr;
  HeaderButton* m_clearButton = nullptr;
  QLabel* m_periodHint = nullptr;
  QStackedWidget* m_body = nullptr;
  QWidget* m_loadingPage = nullptr;
  QWidget* m_errorPage = nullptr;
  QLabel* m_errorText = nullptr;
  QWidget* m_emptyPage = nullptr;
  QLabel* m_emptyTitle = nullptr;
  QLabel* m_emptyHint = nullptr;
  QListView* m_list = nullptr;
  QWidget* m_listPage = nullptr;
  DebtorRowModel* m_model = nullptr;
  std::unique_ptr<Timer> m_dayTimer;
  int m_pressY = -1;
};

}  // namespace cashier
