#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "cashier/core/widgets/dialog_panel.h"
#include "cashier/features/pos/domain/guest_groups.h"

class QLabel;
class QVBoxLayout;

namespace ui_kit {
class PosButton;
}

namespace cashier {

class AppLocalizations;

/// Divides a total into equal shares for 2 to 1000 persons, the remainder on
/// the last; persons may be renamed. "Confirm" hands the persons to the split
/// action, then closes the dialog.
///
/// Keys: "split-modal", "split-close", "split-total", "split-quick-<n>",
/// "split-minus", "split-count", "split-plus", "split-person-<i>" (the name
/// field), "split-person-amount-<i>", "split-confirm".
class SplitBillModal : public DialogPanel {
  Q_OBJECT

 public:
  using OnSplit = std::function<void(const std::vector<SplitPerson>& persons)>;
  static constexpr int64_t kMinPersons = 2;
  static constexpr int64_t kMaxPersons = 1000;

  SplitBillModal(const AppLocalizations& l10n, double total, OnSplit onSplit,
                 QWidget* parent = nullptr);

  [[nodiscard]] const std::vector<SplitPerson>& persons() const { return m_persons; }

 private:
  void setSplitCount(int64_t count);
  void render();

  const AppLocalizations& m_l10n;
  double m_total;
  OnSplit m_onSplit;
  std::vector<SplitPerson> m_persons;
  std::vector<std::pair<int64_t, ui_kit::PosButton*>> m_quick;
  QLabel* m_count;
  QVBoxLayout* m_rows;
};

}  // namespace cashier
