#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <qcorotask.h>

#include "cashier/core/async/widget_coroutine.h"
#include "core/records/list.h"

namespace core {
struct Combo;
struct ComboSlotOption;
struct Product;
}  // namespace core

namespace cashier {

class ProviderContainer;
class TerminalAddFlow;
class TerminalOrderFacts;
struct ComboPart;
struct CurrentOrderState;

/// What the combo flows need of the screen besides the order engine.
struct TerminalComboHost {
  /// The takeaway tab of the cart is chosen.
  std::function<bool()> takeawayTab{};
  /// The dine-in guest group chosen in the cart, if any.
  std::function<std::optional<int64_t>()> activeGuest{};
  std::function<void(const QString&)> showError{};
  /// Removes the line at that index as the line bar's remove does, approval included.
  std::function<QCoro::Task<>(size_t)> removeLine{};
};

/// Combos in the cart: an instance added, changed, copied and removed whole.
/// Its lines reach the order engine as one edit, so a refusal of any of them
/// leaves the order as it was. Every step after a wait checks that the
/// terminal is still shown.
class TerminalComboController : public WidgetPart {
 public:
  TerminalComboController(ProviderContainer& container, QWidget* terminal,
                          const TerminalOrderFacts& facts, TerminalAddFlow& addFlow,
                          TerminalComboHost host);

  QCoro::Task<> _addComboToCart(core::Product product);
  /// The cached combos, or the first list within 3 s, or none.
  QCoro::Task<core::List<core::Combo>> _combosForSale();
  [[nodiscard]] bool _comboLimitReached(const core::Combo& combo) const;
  [[nodiscard]] static int64_t _comboCopies(const CurrentOrderState& state,
                                            const std::string& comboId);
  QCoro::Task<> _editComboInstance(std::string comboInstanceId);
  QCoro::Task<> _addComboCopy(std::string comboInstanceId);
  QCoro::Task<> _removeComboInstance(std::string comboInstanceId);

 private:
  [[nodiscard]] QString _comboLimitText(const core::Combo& combo) const;
  [[nodiscard]] core::List<core::Product> _cachedProducts() const;
  QCoro::Task<std::optional<std::map<std::string, core::ComboSlotOption>>> _openComboModal(
      core::Combo combo, std::optional<std::map<std::string, std::string>> preselected,
      std::optional<QString> confirmLabel);
  // Asks the marking codes, then hands the instance to the engine as one
  // edit; shows the refusal. True when the instance stands.
  QCoro::Task<bool> _applyComboInstance(std::string comboId, std::vector<ComboPart> parts,
                                        std::optional<std::string> replacing);

  ProviderContainer& m_container;
  QPointer<QWidget> m_terminal;
  const TerminalOrderFacts& m_facts;
  TerminalAddFlow& m_addFlow;
  TerminalComboHost m_host;
};

}  // namespace cashier
