#pragma once

// The shell's till with a recording print service and the tenant's tax flag
// as a test sets them, and what the shift dialog suites do in it; made in
// shift_modal_till.cpp, so that each suite's file stays small to compile.

#include <memory>
#include <string>
#include <vector>

#include <QString>

#include "cashier/app/tests/shell_till.h"
#include "test_support/fake_print_service.h"

class QWidget;

namespace cashier {

class CloseShiftModal;
class OpenShiftModal;

/// The text of the label `key` inside `root`, empty without one.
QString shownText(QWidget* root, const char* key);
/// Whether the widget `key` inside `root` is shown.
bool showsPart(QWidget* root, const char* key);
/// Clicks the control `key` inside `root`, then lets the loop run.
void tapOn(QWidget* root, const char* key);
/// Taps the keys of `keys` ("1", "00", ".", "backspace") on the keypad of
/// `modal`, one at a time.
void typeKeys(QWidget* modal, const std::vector<const char*>& keys);

/// A cashier "u1" named "Aziza Karimova", and `permissions`.
core::User cashierWith(std::vector<std::string> permissions = {});
/// A cashier who may view the shift's totals.
core::User totalsViewer();
/// Shift "s1" of "u1", opened 2 h 59 min 59 s before the till's clock, with
/// the server's totals.
core::Shift runningShift(std::optional<double> expectedCash = 2000000);
/// `shift` closed, as the server answers a close, with its figures.
test_support::PosAnswer closedAnswer(const core::Shift& shift);
/// The device's last closed shift as GET "/sessions/last-closed" answers it.
test_support::PosAnswer lastClosedAnswer(std::optional<double> leftInDrawer);

struct ShiftModalTillOptions {
  bool taxIntegration = true;
  std::string branchSettings = "{}";
  QSize window{1280, 800};
  bool multiTill = true;
  bool demo = false;
  std::vector<Override> overrides = {};
};

class ShiftModalTill {
 public:
  using Options = ShiftModalTillOptions;

  explicit ShiftModalTill(Options options = {});
  ~ShiftModalTill();

  /// Signs `user` in with no shift open and waits for the open-shift dialog.
  OpenShiftModal* openModal(const core::User& user);
  /// Signs `user` in with `shift` and opens the close-shift dialog from home.
  CloseShiftModal* closeModal(const core::User& user, const core::Shift& shift);
  /// The notice on screen, empty without one.
  [[nodiscard]] QString barText() const;
  [[nodiscard]] QColor barColor() const;
  /// The requests of the path (below the API's base).
  [[nodiscard]] std::size_t requests(const char* method, const char* path) const;

  std::shared_ptr<test_support::FakePrintService> printer =
      std::make_shared<test_support::FakePrintService>();
  ShellTill till;
};

}  // namespace cashier
