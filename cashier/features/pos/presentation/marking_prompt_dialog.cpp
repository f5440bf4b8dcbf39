/*
 * Asks for the marking code of one product and closes with that code as the route result, or with
 * none when cancelled. A code arrives from the text field, by the add button or Enter, or from the
 * camera callback, and each way ends in submit(). There resolveMarkingInput checks it against the
 * product: an accepted code pops the dialog, a refused one shows an error and leaves the dialog
 * open for another try.
 */
#include "cashier/features/pos/presentation/marking_prompt_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/async/lifetime_guard.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/screen_guard.h"
#include "cashier/features/pos/domain/product_scan.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/pos_button.h"

namespace cashier {

namespace {

// The same in every language.
constexpr const char* kTitle = "Markirovka kodi";
// Appended to the product's name, hence the leading space. The dash is not ASCII, so the text has
// to go through QString::fromUtf8.
constexpr const char* kPrompt = " — GS1 DataMatrix skanerlang yoki kodni kiriting";
constexpr const char* kCancel = "Bekor";
constexpr const char* kCamera = "Kamera";
constexpr const char* kAdd = "Qo'shish";
constexpr const char* kWrongProduct = "Bu markirovka boshqa tovarga tegishli";
constexpr const char* kNotGs1 = "Markirovka (GS1) kodi kerak — qayta skanerlang";
constexpr int kWidth = 460;

}  // namespace

// `product` and `camera` are moved into the members first, so the body must use m_product and
// m_camera and not the parameters.
MarkingPromptDialog::MarkingPromptDialog(core::Product product, Camera camera, QWidget* parent)
    : DialogPanel(kWidth, parent), m_product(std::move(product)), m_camera(std::move(camera)) {
  setObjectName(QStringLiteral("marking-prompt"));
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 20, 24, 20);
  column->setSpacing(12);
  column->addWidget(
      ui_kit::styledLabel(QString::fromUtf8(kTitle), 20, QFont::Bold, colors.textPrimary));
  auto* prompt =
      ui_kit::styledLabel(QString::fromStdString(m_product.name) + QString::fromUtf8(kPrompt), 14,
                          QFont::Normal, colors.textSecondary);
  prompt->setWordWrap(true);
  column->addWidget(prompt);
  m_field = new QLineEdit;
  m_field->setObjectName(QStringLiteral("marking-prompt-field"));
  m_field->setPlaceholderText(QString::fromUtf8(kTitle));
  m_field->setMinimumHeight(44);
  column->addWidget(m_field);
  m_error = ui_kit::styledLabel(QString(), 13, QFont::Medium, colors.danger);
  m_error->setObjectName(QStringLiteral("marking-prompt-error"));
  m_error->setWordWrap(true);
  // Hidden until the first refusal; a hidden widget takes no room in the layout.
  m_error->hide();
  column->addWidget(m_error);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(8);
  auto* cancel = new ui_kit::PosButton({.label = QString::fromUtf8(kCancel),
                                        .onPressed =
                                            [this] {
                                              if (auto* nav = Navigator::of(this)) nav->pop();
                                            },
                                        .height = 48,
                                        .outlined = true});
  cancel->setObjectName(QStringLiteral("marking-prompt-cancel"));
  auto* cameraButton = new ui_kit::PosButton({.label = QString::fromUtf8(kCamera),
                                              .onPressed = [this] { spawn(scanWithCamera()); },
                                              .icon = ui_kit::Icon::photoCamera,
                                              .height = 48,
                                              .outlined = true});
  cameraButton->setObjectName(QStringLiteral("marking-prompt-camera"));
  auto* add = new ui_kit::PosButton({.label = QString::fromUtf8(kAdd),
                                     .onPressed = [this] { submit(m_field->text()); },
                                     .height = 48});
  add->setObjectName(QStringLiteral("marking-prompt-add"));
  buttons->addWidget(cancel);
  buttons->addWidget(cameraButton);
  buttons->addStretch();
  buttons->addWidget(add);
  column->addLayout(buttons);
  // Enter does the same as the add button, so a scanner that types the code and ends with Enter
  // needs no tap.
  connect(m_field, &QLineEdit::returnPressed, this, [this] { submit(m_field->text()); });
}

void MarkingPromptDialog::showEvent(QShowEvent* event) {
  DialogPanel::showEvent(event);
  // Focus is set when the dialog is shown, so typed or scanned characters land in the field
  // without a tap.
  m_field->setFocus();
}

void MarkingPromptDialog::submit(const QString& text) {
  const MarkingInputResult result = resolveMarkingInput(m_product, text.toStdString());
  // The result holds either a marking or an error. What is returned to the caller is the resolved
  // marking, not the raw text that was typed.
  if (result.marking) {
    if (auto* nav = Navigator::of(this)) {
      nav->pop(RouteResult(QVariant(QString::fromStdString(*result.marking))));
    }
    return;
  }
  // A code of another product has its own text; every other error asks for a GS1 code.
  m_error->setText(
      QString::fromUtf8(result.error == MarkingInputError::wrongProduct ? kWrongProduct : kNotGs1));
  m_error->show();
  // The refused code is removed and the focus put back, so that the next scan is not appended to
  // the old one.
  m_field->clear();
  m_field->setFocus();
}

QCoro::Task<> MarkingPromptDialog::scanWithCamera() {
  // The camera button is there even without a callback; pressing it then does nothing.
  if (!m_camera) co_return;
  // Taken before the await, because the dialog may be closed while the camera is open; a code that
  // comes after that is dropped.
  const LifetimeGuard shown = screenGuard(this);
  const std::optional<std::string> code = co_await m_camera();
  if (!shown || !code) co_return;
  // A code of nothing but white space is ignored without an error, the same as no code.
  const QString trimmed = QString::fromStdString(*code).trimmed();
  if (!trimmed.isEmpty()) submit(trimmed);
}

}  // namespace cashier

#include "moc_marking_prompt_dialog.cpp"
