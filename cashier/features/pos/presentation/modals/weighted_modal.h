#pragma once

// First: the records before any Qt header.
#include "core/models/product.h"

#include <cstdint>
#include <functional>
#include <optional>

#include "cashier/core/providers/stream.h"
#include "cashier/core/widgets/dialog_panel.h"
#include "cashier/features/scale/domain/scale_state.h"

class QLabel;
class QLineEdit;

namespace ui_kit {
class PosButton;
}

namespace cashier {

class AppLocalizations;

/// Asks for the weight of a weighed product: in kilograms, as a money amount
/// in its price mode (the weight follows from the price per kilogram), from
/// the scale, or, only when a pieces action is given, as whole pieces to
/// weigh later. It closes itself, then calls back.
///
/// Keys: "weighted-modal", "weighted-input", "weighted-mode-weight",
/// "weighted-mode-price", "weighted-mode-pieces", "weighted-scale",
/// "weighted-use-scale", "weighted-confirm".
class WeightedModal : public DialogPanel {
  Q_OBJECT

 public:
  /// A weight in kilograms and, in price mode, the amount typed (rounded).
  using OnConfirm = std::function<void(double weightKg, std::optional<double> enteredAmount)>;
  using OnPieces = std::function<void(int64_t pieces)>;
  enum class Mode { weight, price, pieces };

  WeightedModal(const core::Product& product, const AppLocalizations& l10n, OnConfirm onConfirm,
                OnPieces onPieces, const ScaleState& scale, Stream<ScaleState> scaleStates,
                QWidget* parent = nullptr);

  void setMode(Mode mode);

 private:
  void showScale(const ScaleState& state);
  void confirm();

  core::Product m_product;
  const AppLocalizations& m_l10n;
  OnConfirm m_onConfirm;
  OnPieces m_onPieces;
  Mode m_mode = Mode::weight;
  std::optional<double> m_scaleWeight;
  QLineEdit* m_input;
  QLabel* m_scale;
  ui_kit::PosButton* m_useScale;
  StreamSubscription m_scaleSubscription;
};

}  // namespace cashier
