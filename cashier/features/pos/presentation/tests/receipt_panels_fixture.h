#pragma once

// The desktop receipt column on its own over the settings holder: lines made
// as the kitchen and the combos leave them, and a window whose scale and
// theme the test changes. The fixture's bodies live in
// receipt_panels_fixture.cpp.

#include <gtest/gtest.h>

#include <QColor>
#include <QLabel>
#include <QListView>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cashier/features/pos/presentation/panels/terminal_receipt_column.h"
#include "cashier/l10n/app_localizations.h"
#include "core/models/order.h"
#include "test_support/temp_dir.h"
#include "ui_kit/elided_label.h"

namespace ui_kit {
class AppColorsScope;
}

namespace cashier {
struct OrderKitchenProgress;
class Preferences;
class PosSettingsScope;
class ProviderContainer;
}  // namespace cashier

namespace cashier::receipt_panels {

inline const AppLocalizationsEn kEn;
inline const AppLocalizationsRu kRu;
inline const AppLocalizationsUz kUz;
inline const AppLocalizationsUzCyrl kUzCyrl;

QString money(double amount);

core::OrderItem line(const std::string& id, double total, std::optional<int64_t> guest = 1,
                     bool takeaway = false);
core::OrderItem fired(core::OrderItem item, std::optional<std::string> status);
core::OrderItem comboLine(const std::string& id, const std::string& instance,
                          const std::string& slot, double total);
core::SelectedModifier modifier(const std::string& name);
core::List<core::OrderItem> listOf(std::vector<core::OrderItem> items);
OrderKitchenProgress progressOf(int64_t pending, int64_t cooking, int64_t ready);

// The window with the settings holder at its root.
class ReceiptPanelsTest : public ::testing::Test {
 protected:
  ReceiptPanelsTest();
  ~ReceiptPanelsTest() override;

  void SetUp() override;
  void TearDown() override;

  void setScale(double k);
  void setDark(bool dark);

  // A column of `inputs` on the page, `height` high.
  TerminalReceiptColumn* show(TerminalReceiptColumn::Inputs inputs, int height = 900);

  // The rows of the list: title, or "[key]" for a row without one.
  std::vector<std::string> rows() const;
  int rowOfKey(const QString& key) const;
  QRect rectOf(int row) const;
  void clickRow(int row);
  QColor pixel(QWidget* widget, QPoint at) const;

  template <class W = QWidget>
  W* child(const QString& key) const {
    return column->findChild<W*>(key);
  }

  QString labelText(const QString& key) const;

  test_support::TempDir dir;
  std::shared_ptr<Preferences> preferences;
  std::unique_ptr<ProviderContainer> container;
  QWidget window;
  PosSettingsScope* scope = nullptr;
  QWidget* page = nullptr;
  ui_kit::AppColorsScope* colors = nullptr;
  TerminalReceiptColumn* column = nullptr;
};

}  // namespace cashier::receipt_panels
