/*
 * Builds a modal with preset reason chips, a short text field and a confirm button, then turns
 * what the route hands back into an optional result. Chips only fill the field and the confirm
 * button reads only the field, so the answer has one source. The awaiting function tells three
 * outcomes apart: no answer, an answer without a reason, and an answer with one.
 */
#include "cashier/features/pos/presentation/panels/cancel_reason_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <memory>

#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/widgets/dialog_panel.h"
#include "cashier/features/pos/presentation/modals/modal_parts.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/pos/cart_line_action_texts.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/flow_layout.h"
#include "ui_kit/pos_button.h"

namespace cashier {

namespace {

using namespace lineActionTexts;

constexpr int kFieldLines = 2;

class _CancelReasonDialog : public DialogPanel {
 public:
  explicit _CancelReasonDialog(const AppLocalizations& l10n) : DialogPanel(420) {
    setObjectName(QStringLiteral("cancel-reason-dialog"));
    const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(0);
    column->addWidget(ui_kit::styledLabel(l10n.text(kTitle), 20, QFont::Bold, colors.textPrimary));
    column->addSpacing(4);
    auto* hint = ui_kit::styledLabel(l10n.text(kHint), 12, QFont::Normal, colors.textSecondary);
    hint->setObjectName(QStringLiteral("cancel-reason-hint"));
    column->addWidget(hint);
    column->addSpacing(12);
    auto* chips = new QWidget;
    auto* flow = new ui_kit::FlowLayout(8, 8, chips);
    flow->setLeftAligned(true);
    flow->setContentsMargins(0, 0, 0, 0);
    int n = 0;
    for (const LocalizedText& preset : kPresets) {
      const QString reason = l10n.text(preset);
      auto* chip = new ui_kit::PosButton({.label = reason,
                                          .onPressed = [this, reason] { choose(reason); },
                                          .height = 40,
                                          .outlined = true,
                                          .fontSize = 14});
      chip->setObjectName(QStringLiteral("cancel-reason-option-") + QString::number(n++));
      flow->addWidget(chip);
    }
    column->addWidget(chips);
    column->addSpacing(12);
    m_field = new QPlainTextEdit;
    m_field->setObjectName(QStringLiteral("cancel-reason-field"));
    m_field->setPlaceholderText(l10n.text(kFieldHint));
    m_field->setTabChangesFocus(true);
    m_field->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    const QFontMetrics metrics(m_field->font());
    // Room for two lines plus 10 pixels above and below: a line spacing of 17 gives 2 * 17 + 20 =
    // 54.
    m_field->setFixedHeight(metrics.lineSpacing() * kFieldLines + 2 * 10);
    // Two lines at most: what would start a third is not taken.
    QObject::connect(m_field, &QPlainTextEdit::textChanged, m_field, [field = m_field] {
      // Blocks are paragraphs, so only line breaks count; one long line that wraps stays a single
      // block. The removal below emits textChanged again, and this check ends that nested call
      // because two blocks are left by then.
      if (field->document()->blockCount() <= kFieldLines) return;
      QTextCursor cursor(field->document());
      cursor.movePosition(QTextCursor::Start);
      // Steps one block down, to the second line. The selection then runs from the end of that
      // line to the end of the text, so "a", "b", "c" on three lines loses the break before "c" as
      // well as "c".
      cursor.movePosition(QTextCursor::NextBlock, QTextCursor::MoveAnchor, kFieldLines - 1);
      cursor.movePosition(QTextCursor::EndOfBlock);
      cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
      cursor.removeSelectedText();
    });
    column->addWidget(m_field);
    column->addSpacing(16);
    auto* confirm = new ui_kit::PosButton(
        {.label = l10n.text(kConfirm), .onPressed = [this] { answer(); }, .height = 48});
    confirm->setObjectName(QStringLiteral("cancel-reason-confirm"));
    column->addLayout(cancelConfirmFooter(this, l10n.text(kCancel),
                                          QStringLiteral("cancel-reason-cancel"), confirm));
  }

 protected:
  void showEvent(QShowEvent* event) override {
    DialogPanel::showEvent(event);
    m_field->setFocus(Qt::PopupFocusReason);
  }

 private:
  // A chip replaces the whole text and leaves the dialog open for editing.
  void choose(const QString& reason) {
    // setPlainText leaves the cursor at the start, hence the move to the end, where further typing
    // continues the reason.
    m_field->setPlainText(reason);
    m_field->moveCursor(QTextCursor::End);
    m_field->setFocus(Qt::OtherFocusReason);
  }
  // An empty reason still confirms: the reason is optional.
  void answer() {
    const QString trimmed = m_field->toPlainText().trimmed();
    // An empty text is still sent as a string value, which lets the awaiting side tell a confirm
    // without a reason from a dismissal.
    if (auto* nav = Navigator::of(this)) nav->pop(RouteResult(QVariant(trimmed)));
  }

  QPlainTextEdit* m_field;
};

}  // namespace

QCoro::Task<std::optional<CancelReasonResult>> showCancelReasonDialog(
    QWidget* context, const AppLocalizations& l10n) {
  const DialogOptions options{.barrierDismissible = true, .name = QStringLiteral("cancel-reason")};
  // The texts are read while the dialog is built, before the first suspension; its handlers keep
  // no reference to l10n.
  auto showing = showDialog(context, new _CancelReasonDialog(l10n), options);
  const RouteResult answer = co_await std::move(showing);
  if (!answer || !answer->canConvert<QString>()) co_return std::nullopt;
  const QString reason = answer->toString();
  // The text arrives trimmed, so a field holding only spaces ends here as a result whose reason is
  // nullopt.
  co_return CancelReasonResult{reason.isEmpty() ? std::nullopt : std::optional<QString>(reason)};
}

}  // namespace cashier
