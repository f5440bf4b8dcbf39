#pragma once

// First: the records before any Qt header.
#include "core/models/product.h"

#include <functional>
#include <optional>
#include <string>

#include <QCoro/QCoroTask>

#include "cashier/core/widgets/dialog_panel.h"

class QLabel;
class QLineEdit;

namespace cashier {

/// Asks for the marking code of a marked product: typed, scanned into the
/// field or read by the camera. It closes with the accepted code (a text),
/// or with nothing on "Bekor"; a code of another product or one that is not
/// GS1 empties the field and says why under it.
///
/// Keys: "marking-prompt-field", "marking-prompt-error", "marking-prompt-cancel",
/// "marking-prompt-camera", "marking-prompt-add".
class MarkingPromptDialog : public DialogPanel {
  Q_OBJECT

 public:
  using Camera = std::function<QCoro::Task<std::optional<std::string>>()>;

  MarkingPromptDialog(core::Product product, Camera camera, QWidget* parent = nullptr);

  void submit(const QString& text);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QCoro::Task<> scanWithCamera();

  core::Product m_product;
  Camera m_camera;
  QLineEdit* m_field;
  QLabel* m_error;
};

}  // namespace cashier
