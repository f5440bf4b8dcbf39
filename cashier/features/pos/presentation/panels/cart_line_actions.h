#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace cashier {

class AppLocalizations;

/// The action bar under the selected line of the order: its quantity with
/// minus and plus, the keypad, the weight or price entry, the move to another
/// guest, the takeaway switch, the note and the delete. A button is shown only
/// when its action is given.
///
/// Keys: "cart-line-actions", "line-action-quantity-label", "line-action-minus",
/// "line-action-plus", "line-action-keypad", "line-action-weight",
/// "line-action-move", "line-action-takeaway", "line-action-note",
/// "line-action-delete".
class CartLineActions : public QWidget {
  Q_OBJECT

 public:
  struct Inputs {
    const AppLocalizations* l10n = nullptr;
    QString quantityLabel{};
    std::function<void()> onMinus{};
    std::function<void()> onPlus{};
    std::function<void()> onEnterQuantity{};
    std::function<void()> onEditWeight{};
    std::function<void()> onMoveToGuest{};
    std::function<void()> onToggleTakeaway{};
    /// Highlights the takeaway switch.
    bool takeaway = false;
    std::function<void()> onNote{};
    /// Highlights the note button.
    bool hasNote = false;
    std::function<void()> onDelete{};
  };

  explicit CartLineActions(Inputs inputs, QWidget* parent = nullptr);

  [[nodiscard]] const Inputs& inputs() const { return m_inputs; }

 private:
  Inputs m_inputs;
};

}  // namespace cashier
