#pragma once

#include <optional>
#include <vector>

#include <QCoro/QCoroTask>
#include <QFrame>
#include <QString>

#include "cashier/features/pos/domain/ready_dishes.h"

class QAbstractButton;
class QLabel;
class QListView;
class QStackedWidget;
class QTableView;

namespace cashier {

class Consumer;
class ProviderContainer;
class ReadyDishSeenNotifier;
class ReadyDishRowsModel;
class ReadyTabButton;
class ReadyPlaceholder;

/// Opens the ready dishes on the root navigator over a black scrim and
/// completes once they are closed; at once when there is no navigator.
QCoro::Task<> showReadyDishesModal(ProviderContainer& container);

/// The panel's width for the window of `context`: 0.82 of it, kept within
/// 640 and 1600, not scaled.
[[nodiscard]] double readyModalPanelWidth(const QWidget* context);

/// One dish as the dialog's table and cards read it.
struct ReadyDishRow {
  std::string key;
  QString waiter;
  QString kind;
  QString table;
  QString order;
  QString dish;
  QString status;
  bool whole = false;
  bool operator==(const ReadyDishRow&) const = default;
};

/// The dishes the kitchen made ready, in a tab of those new since the dialog
/// was last closed and a tab of all; a table on the desktop, cards on a
/// phone. However it closes, a later task records what it listed as seen.
/// Made with `makeConsumerWidget`.
///
/// Keys: "ready-dishes-modal-close", "ready-dishes-tab-new",
/// "ready-dishes-tab-all", "ready-dishes-modal-table" (table or cards),
/// "ready-dishes-modal-loading", "-error", "-empty", "-new-empty"; a cell by
/// `cellKey`, a card "ready-card-<index>".
class ReadyDishesModal : public QFrame {
  Q_OBJECT

 public:
  enum class Tab { none, fresh, all };

  explicit ReadyDishesModal(Consumer& consumer, QWidget* parent = nullptr);
  ~ReadyDishesModal() override;

  [[nodiscard]] static QString cellKey(int column, int row);
  /// The tab tapped, none before a tap.
  [[nodiscard]] Tab chosenTab() const { return m_tab; }
  /// The tab shown: the tapped one, else "New" while something is new.
  [[nodiscard]] Tab shownTab() const { return m_shownTab; }
  /// The rows shown now, in their order.
  [[nodiscard]] const std::vector<ReadyDishRow>& shownRows() const;
  /// The text of the cell (or card field) with that key; none when absent.
  [[nodiscard]] std::optional<QString> cellText(const QString& key) const;
  /// The card's meta line of row `row` on a phone.
  [[nodiscard]] QString cardMeta(int row) const;

  [[nodiscard]] QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void render();
  void choose(Tab tab);
  void fitTable();

  Consumer& m_consumer;
  Tab m_tab = Tab::none;
  Tab m_shownTab = Tab::all;
  core::List<ReadyDish> m_lastFull;
  ReadyDishSeenNotifier* m_seen = nullptr;
  bool m_mobile = false;

  QLabel* m_title;
  QWidget* m_tabs;
  ReadyTabButton* m_newTab;
  ReadyTabButton* m_allTab;
  QStackedWidget* m_content;
  ReadyPlaceholder* m_placeholder;
  QTableView* m_table;
  QListView* m_cards;
  ReadyDishRowsModel* m_rows;
  QAbstractButton* m_close;
};

}  // namespace cashier
