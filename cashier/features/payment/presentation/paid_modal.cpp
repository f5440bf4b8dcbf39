#include "cashier/features/payment/presentation/paid_modal.h"

#include <limits>
#include <memory>

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "cashier/core/providers/provider_container.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/route.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/core/widgets/dialog_panel.h"
#include "cashier/core/widgets/pos_bottom_sheet.h"
#include "cashier/features/payment/presentation/payment_modal.h"
#include "cashier/features/payment/presentation/refund_modal.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/payment/payment_texts.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/icons.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/status_tones.h"

namespace cashier {

namespace {

// Index in the panel's column of its first line under the title.
constexpr int kFirstLineAt = 2;

// What a panel's sizes and colours were made from; a kept panel is made
// again once it changed.
struct BuiltIn {
  std::shared_ptr<const PosSettings> settings;
  ui_kit::AppColorTokens tokens;
  bool operator==(const BuiltIn&) const = default;
};

BuiltIn builtIn(QWidget* context) {
  PosSettingsScope* holder = PosSettingsScope::nearest(context);
  return {holder != nullptr ? holder->state().published() : nullptr,
          ui_kit::AppColors::of(context)};
}

// The paid panel of a screen's dialog, kept between its showings.
class KeptPaidPanel : public QObject {
 public:
  explicit KeptPaidPanel(QWidget* context) : QObject(context), made(builtIn(context)) {}

  static KeptPaidPanel* of(QWidget* context) {
    for (QObject* child : context->children()) {
      if (auto* kept = dynamic_cast<KeptPaidPanel*>(child)) return kept;
    }
    return nullptr;
  }

  QPointer<QWidget> panel;
  BuiltIn made;
};

// How far inside its edges the panel is opaque, once it stands under the
// styles of its window; -1 where they paint it no opaque ground.
int cardOpaqueInset(const QWidget& panel) {
  // A style sheet paints the panel only where a rule gives it a look, and a
  // rule's ground then is its window colour.
  if (!panel.testAttribute(Qt::WA_StyledBackground)) return -1;
  const QBrush& ground = panel.palette().brush(QPalette::Window);
  if (ground.style() != Qt::SolidPattern || !ground.isOpaque()) return -1;
  // The theme's style sheet paints the panel's card, as a dialog's.
  return ui_kit::AppTheme::kDialogCornerRadius;
}

// The texts of a panel, those of the language and `lines`, as a new panel
// would have them.
void tell(QWidget* context, QWidget* panel, const AppLocalizations& l10n,
          const QStringList& lines) {
  panel->findChild<QLabel*>(QStringLiteral("paid-title"), Qt::FindDirectChildrenOnly)
      ->setText(l10n.text(paymentTexts::kPaidTitle));
  auto* done = panel->findChild<ui_kit::PosButton*>(QStringLiteral("paid-close"),
                                                    Qt::FindDirectChildrenOnly);
  auto options = done->options();
  options.label = l10n.text(paymentTexts::kPaidDone);
  done->setOptions(options);

  const auto lineAt = [panel](qsizetype i) {
    return panel->findChild<QLabel*>(QStringLiteral("paid-line-%1").arg(i),
                                     Qt::FindDirectChildrenOnly);
  };
  const auto tokens = ui_kit::AppColors::of(context);
  const int size = qRound(scaledSize(context, 15));
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (QLabel* kept = lineAt(i)) {
      kept->setText(lines[i]);
      continue;
    }
    QLabel* extra = ui_kit::styledLabel(lines[i], size, QFont::Normal, tokens.textSecondary);
    extra->setObjectName(QStringLiteral("paid-line-%1").arg(i));
    extra->setAlignment(Qt::AlignCenter);
    extra->setWordWrap(true);
    static_cast<QVBoxLayout*>(panel->layout())
        ->insertWidget(kFirstLineAt + static_cast<int>(i), extra);
  }
  for (qsizetype i = lines.size(); QLabel* gone = lineAt(i); ++i) delete gone;
}

QWidget* buildPanel(QWidget* context, const AppLocalizations& l10n, const QStringList& lines,
                    bool sheet) {
  const auto s = [context](double n) { return qRound(scaledSize(context, n)); };
  const auto tokens = ui_kit::AppColors::of(context);
  QWidget* panel = sheet ? new QWidget : new DialogPanel(s(400));
  panel->setObjectName(QStringLiteral("paid-modal"));
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(s(24), s(24), s(24), s(20));
  column->setSpacing(s(12));

  auto* icon = new ui_kit::IconView(ui_kit::Icon::check, scaledSize(context, 56),
                                    ui_kit::StatusTones::actionGreen());
  icon->setObjectName(QStringLiteral("paid-icon"));
  column->addWidget(icon, 0, Qt::AlignHCenter);
  QLabel* title = ui_kit::styledLabel({}, s(22), QFont::Bold, tokens.textPrimary);
  title->setObjectName(QStringLiteral("paid-title"));
  title->setAlignment(Qt::AlignCenter);
  column->addWidget(title);
  column->addSpacing(s(8));
  auto* done = new ui_kit::PosButton({.onPressed =
                                          [panel] {
                                            if (Navigator* n = Navigator::of(panel)) n->pop();
                                          },
                                      .color = ui_kit::StatusTones::actionGreen(),
                                      .minWidth = std::numeric_limits<qreal>::infinity(),
                                      .height = scaledSize(context, 52)});
  done->setObjectName(QStringLiteral("paid-close"));
  column->addWidget(done);
  tell(context, panel, l10n, lines);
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
    // One panel a screen, with its backdrop, made again only when what it
    // was made in changed.
    KeptPaidPanel* kept = KeptPaidPanel::of(context);
    if (kept != nullptr && (kept->panel == nullptr || Route::of(kept->panel) != nullptr ||
                            kept->made != builtIn(context))) {
      delete kept;
      kept = nullptr;
    }
    QWidget* panel = nullptr;
    if (kept != nullptr) {
      panel = kept->panel;
      tell(context, panel, l10n, lines);
    } else {
      kept = new KeptPaidPanel(context);
      panel = buildPanel(context, l10n, lines, /*sheet=*/false);
      kept->panel = panel;
    }
    // Over a screen that has closed its order or shows it paid.
    DialogOptions options{
        .pictureBelow = true,
        .opaqueInset =
            [panel = QPointer<QWidget>(panel)] { return panel ? cardOpaqueInset(*panel) : -1; },
        .name = QStringLiteral("paid"),
        .keeper = kept};
    auto shown = showDialog(context, panel, options);
    co_await std::move(shown);
  }
}

namespace {

QCoro::Task<std::optional<bool>> openRefund(QWidget* context, ProviderContainer& container,
                                            core::Order order, bool fiscalOnly) {
  auto opening = RefundModal::open(context, container, std::move(order),
                                   fiscalOnly ? RefundMode::fiscalOnly : RefundMode::full);
  co_return co_await std::move(opening);
}

}  // namespace

PaymentDialogs paymentDialogs() {
  return PaymentDialogs{
      .openPayment = &PaymentModal::open, .showPaid = &showPaidModal, .openRefund = &openRefund};
}

}  // namespace cashier
