#include "cashier/features/pos/presentation/panels/cancel_reason_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <memory>

#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/widgets/dialog_panel.h"
#include "cashier/features/pos/presentation/modals/modal_parts.h"
#include "cashier/l10n/app_localizations.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/pos_button.h"

namespace cashier {

namespace {

constexpr LocalizedText kTitle{"Cancellation reason", "Причина отмены", "Bekor qilish sababi",
                               "Бекор қилиш сабаби"};
constexpr LocalizedText kPresets[] = {
    {"Guest changed their mind", "Гость передумал", "Mehmon fikridan qaytdi",
     "Меҳмон фикридан қайтди"},
    {"Entered by mistake", "Ошибка ввода", "Xato kiritildi", "Хато киритилди"},
    {"Kitchen cannot make it", "Кухня не может приготовить", "Oshxona tayyorlay olmaydi",
     "Ошхона тайёрлай олмайди"},
};
constexpr LocalizedText kOther{"Other reason", "Другая причина", "Boshqa sabab", "Бошқа сабаб"};
constexpr LocalizedText kCancel{"Cancel", "Отмена", "Bekor", "Бекор"};
constexpr LocalizedText kConfirm{"Confirm", "Подтвердить", "Tasdiqlash", "Тасдиқлаш"};

class CancelReasonPanel : public DialogPanel {
 public:
  explicit CancelReasonPanel(const AppLocalizations& l10n) : DialogPanel(420) {
    setObjectName(QStringLiteral("cancel-reason-dialog"));
    const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(10);
    column->addWidget(ui_kit::styledLabel(l10n.text(kTitle), 20, QFont::Bold, colors.textPrimary));
    int n = 0;
    for (const LocalizedText& preset : kPresets) {
      const QString reason = l10n.text(preset);
      auto* option = new ui_kit::PosButton({.label = reason,
                                            .onPressed = [this, reason] { answer(reason); },
                                            .minWidth = qInf(),
                                            .height = 48,
                                            .outlined = true});
      option->setObjectName(QStringLiteral("cancel-reason-option-") + QString::number(n++));
      column->addWidget(option);
    }
    m_field = new QLineEdit;
    m_field->setObjectName(QStringLiteral("cancel-reason-field"));
    m_field->setPlaceholderText(l10n.text(kOther));
    m_field->setMinimumHeight(44);
    column->addWidget(m_field);
    auto* confirm = new ui_kit::PosButton({.label = l10n.text(kConfirm),
                                           .onPressed = [this] { answer(m_field->text()); },
                                           .height = 48});
    confirm->setObjectName(QStringLiteral("cancel-reason-confirm"));
    column->addLayout(cancelConfirmFooter(this, l10n.text(kCancel),
                                          QStringLiteral("cancel-reason-cancel"), confirm));
  }

 private:
  // An empty reason still confirms: the reason is optional.
  void answer(const QString& reason) {
    const QString trimmed = reason.trimmed();
    if (auto* nav = Navigator::of(this)) {
      nav->pop(RouteResult(QVariant(trimmed.isEmpty() ? QString() : trimmed)));
    }
  }

  QLineEdit* m_field;
};

}  // namespace

QCoro::Task<std::optional<CancelReasonResult>> showCancelReasonDialog(
    QWidget* context, const AppLocalizations& l10n) {
  const DialogOptions options{.barrierDismissible = true, .name = QStringLiteral("cancel-reason")};
  auto showing = showDialog(context, new CancelReasonPanel(l10n), options);
  const RouteResult answer = co_await std::move(showing);
  if (!answer || !answer->canConvert<QString>()) co_return std::nullopt;
  const QString reason = answer->toString();
  co_return CancelReasonResult{reason.isEmpty() ? std::nullopt : std::optional<QString>(reason)};
}

}  // namespace cashier
