#pragma once

// First: the records before any Qt header.
#include "core/models/shift.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QCoro/QCoroTask>
#include <QPointer>

#include "cashier/features/shifts/presentation/shift_modal_parts.h"
#include "core/utils/date_time.h"

class QLabel;

namespace ui_kit {
class Numpad;
class PosButton;
}  // namespace ui_kit

namespace cashier {

class Consumer;
class ProviderContainer;
class ShiftRepository;

/// The dialog in which a cashier ends the current shift: its summary, the
/// cash count with what stays in the drawer, the close on the server, the
/// fiscal Z-report and its printout, then the result. Once the server closed
/// the shift, the Z-report and the printout follow even when the dialog was
/// closed meanwhile.
///
/// Keys: "CloseShiftModal"; on the summary "close-shift-title",
/// "close-shift-close", "close-row-<row>-value" (shift, cashier, opened,
/// duration, revenue, orders) and "close-shift-count"; on the count
/// "close-shift-back", "close-shift-count-close", "close-shift-expected",
/// "close-amount-actualCash", "close-shift-variance", "close-left-label",
/// "close-amount-leftInDrawer", "close-shift-rest", "close-shift-error",
/// "close-carry-no", "close-carry-yes", "close-shift-numpad",
/// "close-shift-hint" and "close-shift-submit"; on the result
/// "close-result-icon", "close-result-<row>-value" (opened, closed,
/// expected, actual, variance, revenue, orders) and "close-shift-finish".
class CloseShiftModal : public ShiftModalCard {
 public:
  enum class Step { summary, cashCount, result };
  enum class Target { actualCash, leftInDrawer };
  /// The widgets of one step (close_shift_modal_page.h).
  struct Page;

  CloseShiftModal(Consumer& consumer, core::Shift shift, std::function<void()> onClosed,
                  QWidget* parent = nullptr);
  ~CloseShiftModal() override;

  [[nodiscard]] Step step() const { return m_step; }
  [[nodiscard]] bool busy() const { return m_busy; }

 private:
  struct Closing;

  void buildSummary();
  void buildCount();
  void buildResult();
  void go(Step step);
  void select(Target target);
  void typeKey(const QString& key);
  void removeKey();
  void carry(bool on);
  QCoro::Task<> startClose();
  /// True when the cashier confirmed the count.
  QCoro::Task<bool> confirmVariance(double counted, double expected);
  void closeFailed(const QString& message);
  void showResult(core::Shift closed, core::DateTime closedAt);
  void finish();
  /// From the server's answer on; outlives the dialog.
  static QCoro::Task<> close(ProviderContainer& container, QPointer<CloseShiftModal> dialog,
                             std::shared_ptr<ShiftRepository> repository,
                             std::shared_ptr<Closing> closing);
  [[nodiscard]] bool mayViewTotals() const;
  [[nodiscard]] std::string& targetText();
  void render();
  void renderSummary();
  void renderCount();
  void renderResult();

  Consumer& m_consumer;
  core::Shift m_shift;
  std::function<void()> m_onClosed;
  Step m_step = Step::summary;
  std::string m_counted;
  std::string m_left;
  Target m_target = Target::actualCash;
  bool m_carry = true;
  bool m_busy = false;
  QString m_error;
  std::optional<core::Shift> m_closed;
  std::optional<core::DateTime> m_closedAt;
  std::unique_ptr<Page> m_summary;
  std::unique_ptr<Page> m_count;
  std::unique_ptr<Page> m_result;
};

}  // namespace cashier
