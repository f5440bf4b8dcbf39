#include "cashier/features/pos/presentation/panels/quantity_input_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/widgets/dialog_panel.h"
#include "cashier/features/pos/presentation/modals/modal_parts.h"
#include "cashier/l10n/app_localizations.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/numpad.h"
#include "ui_kit/pos_button.h"

namespace cashier {

namespace {

constexpr LocalizedText kTitle{"Quantity", "Количество", "Miqdor", "Миқдор"};
constexpr LocalizedText kCancel{"Cancel", "Отмена", "Bekor", "Бекор"};
constexpr LocalizedText kConfirm{"OK", "OK", "OK", "OK"};

class QuantityPanel : public DialogPanel {
 public:
  QuantityPanel(const AppLocalizations& l10n, int64_t initial, const QuantityInputOptions& options)
      : DialogPanel(360), m_digits(QString::number(initial)), m_max(options.max) {
    setObjectName(QStringLiteral("quantity-input-dialog"));
    const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(10);
    column->addWidget(ui_kit::styledLabel(options.title.value_or(l10n.text(kTitle)), 20,
                                          QFont::Bold, colors.textPrimary));
    if (!options.itemName.isEmpty()) {
      auto* name = ui_kit::styledLabel(options.itemName, 14, QFont::Normal, colors.textSecondary);
      name->setWordWrap(true);
      column->addWidget(name);
    }
    m_value = ui_kit::styledLabel(m_digits, 32, QFont::Bold, colors.textPrimary);
    m_value->setObjectName(QStringLiteral("quantity-input-value"));
    m_value->setAlignment(Qt::AlignCenter);
    column->addWidget(m_value);
    column->addWidget(new ui_kit::Numpad({.onDigit = [this](const QString& d) { type(d); },
                                          .onBackspace =
                                              [this] {
                                                m_fresh = false;
                                                m_digits.chop(1);
                                                refresh();
                                              },
                                          .keyHeight = 56}));
    m_confirm = new ui_kit::PosButton({.label = l10n.text(kConfirm), .height = 48});
    m_confirm->setObjectName(QStringLiteral("quantity-input-confirm"));
    column->addLayout(cancelConfirmFooter(this, l10n.text(kCancel),
                                          QStringLiteral("quantity-input-cancel"), m_confirm));
    refresh();
  }

 private:
  void type(const QString& digit) {
    const QString next = m_fresh ? digit : m_digits + digit;
    // A number past the limit is never shown, so it cannot be confirmed.
    if (next.toLongLong() > m_max) return;
    m_fresh = false;
    m_digits = next;
    refresh();
  }
  void refresh() {
    m_value->setText(m_digits.isEmpty() ? QStringLiteral("0") : m_digits);
    const int64_t value = m_digits.toLongLong();
    auto options = m_confirm->options();
    options.onPressed = value >= 1 && value <= m_max ? std::function<void()>([this, value] {
      if (auto* nav = Navigator::of(this)) nav->pop(RouteResult(QVariant(qint64(value))));
    })
                                                     : std::function<void()>();
    m_confirm->setOptions(std::move(options));
  }

  QString m_digits;
  int64_t m_max;
  bool m_fresh = true;
  QLabel* m_value;
  ui_kit::PosButton* m_confirm;
};

}  // namespace

QCoro::Task<std::optional<int64_t>> showQuantityInputDialog(QWidget* context,
                                                            const AppLocalizations& l10n,
                                                            int64_t initial,
                                                            QuantityInputOptions options) {
  const DialogOptions dialog{.barrierDismissible = true, .name = QStringLiteral("quantity-input")};
  auto showing = showDialog(context, new QuantityPanel(l10n, initial, options), dialog);
  const RouteResult answer = co_await std::move(showing);
  if (!answer || !answer->canConvert<qint64>()) co_return std::nullopt;
  co_return static_cast<int64_t>(answer->toLongLong());
}

}  // namespace cashier
