#pragma once

// First: the records before any Qt header.
#include "core/models/product.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QString>

#include "cashier/core/providers/stream.h"
#include "cashier/core/widgets/dialog_panel.h"
#include "cashier/features/scale/domain/scale_state.h"
#include "core/utils/date_time.h"

class QLabel;
class QHBoxLayout;
class QVBoxLayout;

namespace ui_kit {
class PosButton;
}

namespace cashier {

class AppLocalizations;
class TimerFactory;

/// Asks for the quantity of a weighed product: a weight in kilograms, the
/// money the guest wants to spend on it, or, only when a pieces action is
/// given, whole pieces to weigh later. A fresh reading of the scale fills the
/// weight; a keypad and quick chips take the rest. It closes itself, then
/// calls back; closed otherwise it reports nothing. Its texts are Uzbek in
/// every language.
///
/// Keys: "weighted-modal", "weighted-name", "weighted-price-per-kg",
/// "weighted-close", "weighted-mode-weight", "weighted-mode-price",
/// "weighted-mode-pieces", "weighted-value", "weighted-unit",
/// "weighted-chips" with "weighted-chip-<index>", "weighted-range",
/// "weighted-derived-label", "weighted-derived", "weighted-keypad" with its
/// "numpad-key-<key>" and "numpad-key-backspace", "weighted-clear",
/// "weighted-confirm".
class WeightedModal : public DialogPanel {
  Q_OBJECT

 public:
  /// A weight in kilograms and, in price mode, the amount typed (rounded).
  using OnConfirm = std::function<void(double weightKg, std::optional<double> enteredAmount)>;
  using OnPieces = std::function<void(int64_t pieces)>;
  enum class _Mode { weight, price, pieces };

  /// What the open dialog keeps, and what follows from it for `product`.
  /// All but the subscription is plain data, so every rule can be checked
  /// without a window.
  struct _WeightedModalState {
    core::Product product;
    /// As typed or set; the point is always ".".
    QString text;
    _Mode mode = _Mode::weight;
    /// The last state of the scale that reached the dialog.
    std::optional<ScaleState> scale;
    /// From opening until the dialog goes.
    StreamSubscription subscription;

    [[nodiscard]] double _pricePerKg() const;
    [[nodiscard]] double _minWeight() const;
    [[nodiscard]] double _maxWeight() const;
    /// The whole text as a decimal number whatever the locale, 0 when it is
    /// none; too many digits read as a number beyond every maximum.
    [[nodiscard]] double _parsedInput() const;
    /// In kilograms, rounded to grams.
    [[nodiscard]] double _weight() const;
    /// A whole number above 0 typed in any mode, else 0.
    [[nodiscard]] int64_t _pieces() const;
    [[nodiscard]] double _total() const;
    [[nodiscard]] bool _isValid() const;

    void _onKey(const QString& key);
    void _onBackspace();
    void _onClear();
  };

  /// The text that `state` leaves in a dialog showing `text` in `mode` at
  /// `now`: a fresh positive reading of a connected scale in weight mode
  /// that differs from it, in kilograms with three decimals; none to leave
  /// the text as it is.
  [[nodiscard]] static std::optional<QString> _applyScaleState(
      const std::optional<ScaleState>& state, _Mode mode, const QString& text, core::DateTime now);

  /// The values of the quick chips of `mode`; none are shown below two.
  [[nodiscard]] static std::vector<double> _quickValues(_Mode mode);
  [[nodiscard]] static QString _formatWeightLabel(double kg);
  [[nodiscard]] static QString _formatPriceLabel(double amount);

  /// Made below `context`, whose settings and window size it, with the scale's
  /// state now and its stream; `timers` give the time a reading is judged by.
  WeightedModal(const core::Product& product, const AppLocalizations& l10n, OnConfirm onConfirm,
                OnPieces onPieces, const ScaleState& scale, Stream<ScaleState> scaleStates,
                std::shared_ptr<TimerFactory> timers, QWidget* context = nullptr);
  ~WeightedModal() override;

  [[nodiscard]] const _WeightedModalState& state() const { return m_state; }
  [[nodiscard]] QSize sizeHint() const override;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  class _ChoiceChip;
  class _NumericPad;
  struct _Parts;

  void _applyScale(const std::optional<ScaleState>& state, bool notify);
  void _setMode(_Mode mode);
  void _onKey(const QString& key);
  void _onBackspace();
  void _onClear();
  void _onQuickWeight(double kg);
  void _onQuickPrice(double amount);
  void _onQuickPieces(double count);
  void _onConfirm();

  void _build();
  [[nodiscard]] QLayout* _header();
  [[nodiscard]] QLayout* _modeButtons();
  [[nodiscard]] QWidget* _activeField();
  [[nodiscard]] QWidget* _quickChips();
  [[nodiscard]] QWidget* _rangeHint();
  [[nodiscard]] QWidget* _derivedField();
  [[nodiscard]] QWidget* _keypad();
  [[nodiscard]] QLayout* _actions();
  void _buildVerticalLayout(QVBoxLayout* column);
  void _buildLandscapeLayout(QVBoxLayout* column);
  void _fillChips();
  void _render();
  [[nodiscard]] QString _unit() const;
  [[nodiscard]] core::DateTime _now() const;

  const AppLocalizations& m_l10n;
  OnConfirm m_onConfirm;
  OnPieces m_onPieces;
  std::shared_ptr<TimerFactory> m_timers;
  _WeightedModalState m_state;
  std::unique_ptr<_Parts> m_parts;
  int m_spacing = 24;
  bool m_building = false;
};

}  // namespace cashier
