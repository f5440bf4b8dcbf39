#include "cashier/features/payment/presentation/paid_modal.h"

#include <limits>

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "cashier/core/providers/provider_container.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/core/widgets/dialog_panel.h"
#include "cashier/core/widgets/pos_bottom_sheet.h"
#include "cashier/features/payment/presentation/payment_texts.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/locale_notifier.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/icons.h"
#include "ui_kit/pos_button.h"

namespace cashier {

namespace {

const QColor kGreen = QColor::fromRgba(0xFF38A169);

QWidget* buildPanel(QWidget* context, const AppLocalizations& l10n, const QStringList& lines,
                    bool sheet) {
  const auto s = [context](double n) { return qRound(scaledSize(context, n)); };
  const auto tokens = ui_kit::AppColors::of(context);
  QWidget* panel = sheet ? new QWidget : new DialogPanel(s(400));
  panel->setObjectName(QStringLiteral("paid-modal"));
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(s(24), s(24), s(24), s(20));
  column->setSpacing(s(12));

  auto* icon = new ui_kit::IconView(ui_kit::Icon::check, scaledSize(context, 56), kGreen);
  icon->setObjectName(QStringLiteral("paid-icon"));
  column->addWidget(icon, 0, Qt::AlignHCenter);
  QLabel* title = ui_kit::styledLabel(l10n.text(paymentTexts::kPaidTitle), s(22), QFont::Bold,
                                      tokens.textPrimary);
  title->setObjectName(QStringLiteral("paid-title"));
  title->setAlignment(Qt::AlignCenter);
  column->addWidget(title);
  for (qsizetype i = 0; i < lines.size(); ++i) {
    QLabel* extra = ui_kit::styledLabel(lines[i], s(15), QFont::Normal, tokens.textSecondary);
    extra->setObjectName(QStringLiteral("paid-line-%1").arg(i));
    extra->setAlignment(Qt::AlignCenter);
    extra->setWordWrap(true);
    column->addWidget(extra);
  }
  column->addSpacing(s(8));
  auto* done = new ui_kit::PosButton({.label = l10n.text(paymentTexts::kPaidDone),
                                      .onPressed =
                                          [panel] {
                                            if (Navigator* n = Navigator::of(panel)) n->pop();
                                          },
                                      .color = kGreen,
                                      .minWidth = std::numeric_limits<qreal>::infinity(),
                                      .height = scaledSize(context, 52)});
  done->setObjectName(QStringLiteral("paid-close"));
  column->addWidget(done);
  return panel;
}

}  // namespace

QCoro::Task<> showPaidModal(QWidget* context, ProviderContainer& container, QStringList lines) {
  const AppLocalizations& l10n = *container.read(appLocalizationsProvider);
  if (usesMobileLayout(context)) {
    auto shown = showPosBottomSheet(context, [context, &l10n, lines] {
      return buildPanel(context, l10n, lines, /*sheet=*/true);
    });
    co_await std::move(shown);
  } else {
    QWidget* panel = buildPanel(context, l10n, lines, /*sheet=*/false);
    // Over a screen that has closed its order or shows it paid.
    DialogOptions options{.pictureBelow = true, .name = QStringLiteral("paid")};
    auto shown = showDialog(context, panel, options);
    co_await std::move(shown);
  }
}

}  // namespace cashier
