#pragma once

// The stress dialog's tests' till: its own printer and no server link, the
// dialog opened over a navigator; and the taps and reads of the dialog's
// controls. The bodies are in the .cpp, so that the tests compile neither the
// providers' container nor the preference store.

#include <memory>
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include <QString>
#include <QWidget>

#include "cashier/core/ui/navigator.h"
#include "printing/printer_config.h"
#include "test_support/fake_clock.h"
#include "test_support/temp_dir.h"

namespace cashier {

class CashierPrintStressTestDialog;
class FakeTimerFactory;
class Preferences;
class ProviderContainer;

namespace print_test {

/// The text of the label with this key, empty when there is none.
QString textOf(QWidget* root, const char* key);
void tap(QWidget* root, const char* key);
void fill(QWidget* root, const char* key, const QString& text);
/// Scrolls the dialog to its tiles.
void showTiles(QWidget* dialog);

/// A result the server sends of the job; without a `status` when none is
/// given.
std::shared_ptr<const nlohmann::ordered_json> stressResult(const char* jobId,
                                                           const char* status = nullptr);

// A till with its own printer and no server link, the dialog opened over it.
class StressTill {
 public:
  explicit StressTill(std::optional<printing::PrinterConfig> printer);
  ~StressTill();

  test_support::TempDir dir;
  test_support::FakeClock clock;
  std::shared_ptr<FakeTimerFactory> timers;
  std::shared_ptr<Preferences> preferences;
  std::unique_ptr<ProviderContainer> container;
  Navigator navigator;
  CashierPrintStressTestDialog* wrapper = nullptr;
};

}  // namespace print_test
}  // namespace cashier
