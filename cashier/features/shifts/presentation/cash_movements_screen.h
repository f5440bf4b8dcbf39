#pragma once

// First: the records before any Qt header.
#include "core/models/cash_movement.h"

#include <functional>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

class QLabel;
class QListView;
class QStackedWidget;

namespace ui_kit {
class PosButton;
}

namespace cashier {

class Consumer;
struct CashMovementList;

/// One movement as its row shows it.
struct CashMovementRow {
  std::string id;
  QString title;
  /// "HH:mm", then " · " and the trimmed note when there is one.
  QString subtitle;
  /// "+" or "−" (U+2212), then the amount as money text.
  QString amount;
  bool deposit = false;

  bool operator==(const CashMovementRow&) const = default;

  /// The row's data roles beside Qt::DisplayRole (the title).
  enum Role { subtitleRole = Qt::UserRole + 1, amountRole, depositRole };

  [[nodiscard]] static CashMovementRow of(const core::CashMovement& movement);
};

/// The cash movements of one session with what was put in and taken out,
/// reloaded on refresh, a pull past the list's top, a successful add and
/// every "cash_movement.recorded" of the session. Texts in Uzbek only.
///
/// Keys: "cash-movements-screen", "cash_movement_back", "cash_movement_refresh",
/// "cash_movement_add", "cash_movement_loading", "cash_movement_error" with
/// "cash_movement_retry", "cash_movement_deposit_total" and
/// "cash_movement_withdrawal_total" (their sums in "amount"),
/// "cash_movement_empty", "cash_movement_list".
class CashMovementsScreen : public QWidget {
  Q_OBJECT

 public:
  /// `onAdd` answers whether a movement was recorded.
  using OnAdd = std::function<QCoro::Task<bool>()>;

  CashMovementsScreen(Consumer& consumer, std::string sessionId, OnAdd onAdd,
                      QWidget* parent = nullptr);
  ~CashMovementsScreen() override;

  [[nodiscard]] const std::string& sessionId() const { return m_sessionId; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Parts;

  void build();
  void showMovements(const CashMovementList& movements);
  void showError(const QString& text);
  void reload();
  QCoro::Task<> add();
  void placeAddButton();

  Consumer& m_consumer;
  std::string m_sessionId;
  OnAdd m_onAdd;
  std::unique_ptr<Parts> m_parts;
};

}  // namespace cashier
