#pragma once

#include <QString>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

class QScrollArea;

namespace cashier {

class AppLocalizations;

/// The action bar under the selected line of the order: a stepper with the
/// line's quantity between minus and plus, then the keypad, the weight or
/// price entry, the move to another guest, the takeaway switch, the note and
/// the delete. A control is shown only when its action is given; the bar
/// keeps no state of its own. It lays itself out inside its contents margins,
/// which the column it stands in sets.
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

  enum class _ButtonStyleKind { normal, away, note, danger };

  /// One entry of the row and its width at scale 1.
  struct Entry {
    const char* key;
    double width;
    bool stretches = false;
  };
  /// The row's entries in order: the stepper always, then each button whose
  /// action is given.
  [[nodiscard]] static std::vector<Entry> entriesOf(const Inputs& inputs);

  struct Fit {
    /// The entries' widths and the gaps between them, scaled.
    double neededWidth = 0;
    /// The row fills the width available; otherwise it scrolls sideways.
    bool fills = false;
    /// Each entry's width in the row: the stretching one takes what is left
    /// over when the row fills.
    std::vector<double> widths{};
  };
  [[nodiscard]] static Fit fit(const std::vector<Entry>& entries, double available, double scale);

  explicit CartLineActions(Inputs inputs, QWidget* parent = nullptr);

  [[nodiscard]] const Inputs& inputs() const { return m_inputs; }
  /// The fit of the last layout.
  [[nodiscard]] const Fit& currentFit() const { return m_fit; }
  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

  class _StepperCell;
  class _StepperGroup;
  class _CartLineButton;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void build();
  void place();
  [[nodiscard]] double scale() const;

  Inputs m_inputs;
  std::vector<Entry> m_entries;
  std::vector<QWidget*> m_widgets;
  QScrollArea* m_scroll = nullptr;
  QWidget* m_row = nullptr;
  Fit m_fit;
};

}  // namespace cashier
