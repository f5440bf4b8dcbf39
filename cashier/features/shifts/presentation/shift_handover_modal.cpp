/*
 * Builds a question dialog in one pass: a warning heading, a sentence naming the cashier of the
 * shift, a wide confirm button and a flat cancel button beneath it. All the work happens in the
 * constructor and no member keeps the texts, so they stay as they were when the dialog was built.
 * The shift is read for its user name alone. Each button runs the callback handed in for it, so
 * what follows a press, closing included, is up to the caller.
 */
#include "cashier/features/shifts/presentation/shift_handover_modal.h"

#include <limits>

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "cashier/core/ui/scaled_size.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/common/common_texts.h"
#include "cashier/l10n/shifts/shift_texts.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/button_tones.h"
#include "ui_kit/icons.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/shift_tones.h"

namespace cashier {

namespace texts = shiftTexts;

ShiftHandoverModal::ShiftHandoverModal(const AppLocalizations& l10n, const core::Shift& shift,
                                       std::function<void()> onCloseAndOpen,
                                       std::function<void()> onCancel, QWidget* parent)
    : DialogPanel(qRound(scaledSize(parent, 440)), parent) {
  setObjectName(QStringLiteral("ShiftHandoverModal"));
  // Sizes are scaled through the parent, the same widget that gave the base class its width, so
  // the panel and its contents share one scale.
  const auto s = [parent](qreal v) { return qRound(scaledSize(parent, v)); };
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);

  auto* column = new QVBoxLayout(this);
  const int pad = s(24);
  column->setContentsMargins(pad, pad, pad, pad);
  column->setSpacing(s(16));

  auto* heading = new QHBoxLayout;
  heading->setSpacing(s(12));
  heading->addWidget(
      new ui_kit::IconView(ui_kit::Icon::warningAmber, s(28), ui_kit::ShiftTones::warning()));
  auto* title =
      ui_kit::styledLabel(l10n.text(texts::kHandoverTitle), s(20), QFont::Bold, colors.textPrimary);
  title->setObjectName(QStringLiteral("handover-title"));
  title->setWordWrap(true);
  // The stretch of 1 gives the title all the width the icon leaves, so a long translation wraps
  // beside the icon.
  heading->addWidget(title, 1);
  column->addLayout(heading);

  // An empty user name falls back to the general word for a cashier, so the sentence below has no
  // gap where the name belongs.
  const QString name =
      shift.userName.empty() ? l10n.text(texts::kCashier) : QString::fromStdString(shift.userName);
  auto* explanation = ui_kit::styledLabel(l10n.text(texts::kHandoverExplanation).arg(name), s(15),
                                          QFont::Normal, ui_kit::ShiftTones::explanation());
  explanation->setObjectName(QStringLiteral("handover-explanation"));
  explanation->setWordWrap(true);
  column->addWidget(explanation);

  // The callback is moved into the button, so the parameter must not be used after this. The
  // infinite minimum width contrasts with the cancel button, which sets none and is centred.
  auto* confirm = new ui_kit::PosButton({.label = l10n.text(texts::kHandoverConfirm),
                                         .onPressed = std::move(onCloseAndOpen),
                                         .icon = ui_kit::Icon::lockOpen,
                                         .minWidth = std::numeric_limits<qreal>::infinity(),
                                         .height = scaledSize(parent, 48),
                                         .fontSize = scaledSize(parent, 15)});
  confirm->setObjectName(QStringLiteral("closeAndOpenNew"));
  column->addWidget(confirm);

  auto* cancel = new ui_kit::PosButton({.label = l10n.text(commonTexts::kCancel),
                                        .onPressed = std::move(onCancel),
                                        .color = ui_kit::ButtonTones::flat(),
                                        .foregroundColor = colors.textSecondary,
                                        .height = scaledSize(parent, 40),
                                        .fontSize = scaledSize(parent, 15)});
  cancel->setObjectName(QStringLiteral("cancel"));
  column->addWidget(cancel, 0, Qt::AlignHCenter);
}

}  // namespace cashier

#include "moc_shift_handover_modal.cpp"
