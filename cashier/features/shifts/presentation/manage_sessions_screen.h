#pragma once

// First: the records before any Qt header.
#include "core/models/shift.h"

#include <vector>

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include "cashier/core/providers/async_value.h"
#include "cashier/core/ui/list_model_adapter.h"

class QListView;
class QStackedWidget;

namespace cashier {

class Consumer;

/// The branch's open sessions, each with what it took and the cash it should
/// hold, for a manager to force-close one left open on a till that is off or
/// lost. Loads once when first shown, on "Retry" and after each session it
/// closed. Trusts `managerName`: whoever opens it asked for the approval.
///
/// Keys: "ManageSessionsScreen", "sessions_back", "sessions_title", the
/// pages "sessions_loading", "sessions_error" (with "sessions_retry"),
/// "sessions_empty" and "sessions_list", whose rows "session_row_" + id hold
/// "cashier", "terminal", "revenue" and "expected" (each with its "value")
/// and the button "force_close_btn_" + the row's position from 0.
class ManageSessionsScreen : public QWidget {
  Q_OBJECT

 public:
  ManageSessionsScreen(Consumer& consumer, QString managerName, QWidget* parent = nullptr);

  /// How often the list was asked for.
  [[nodiscard]] int loads() const { return m_loads; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  void present(const AsyncValue<std::vector<core::Shift>>& sessions);
  void showRows(const std::vector<core::Shift>& sessions);
  QCoro::Task<> load();
  QCoro::Task<> forceClose(int row);

  Consumer& m_consumer;
  QString m_managerName;
  AsyncValue<std::vector<core::Shift>> m_sessions = AsyncValue<std::vector<core::Shift>>::data({});
  bool m_loadedOnce = false;
  int m_loads = 0;
  QStackedWidget* m_body = nullptr;
  QWidget* m_loading = nullptr;
  QWidget* m_error = nullptr;
  QWidget* m_empty = nullptr;
  QListView* m_list = nullptr;
  ListModelAdapter<core::Shift>* m_model = nullptr;
};

}  // namespace cashier
