#include "cashier/features/pos/presentation/modals/move_to_guest_modal.h"

#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/widgets/dialog_panel.h"
#include "cashier/l10n/app_localizations.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/flow_layout.h"
#include "ui_kit/pos_button.h"

namespace cashier {

namespace {

constexpr LocalizedText kTitle{"Move to guest", "Перенести к гостю", "Mehmonga o'tkazish",
                               "Меҳмонга ўтказиш"};
constexpr LocalizedText kGuest{"Guest %1", "Гость %1", "Mehmon %1", "Меҳмон %1"};
constexpr LocalizedText kTakeaway{"Takeaway", "С собой", "Olib ketish", "Олиб кетиш"};
// Guests beyond this are not offered; the order's guest count stops at 99.
constexpr int64_t kMostGuests = 99;
constexpr int kMobileBelow = 1024;

class MoveToGuestPanel : public DialogPanel {
 public:
  MoveToGuestPanel(const AppLocalizations& l10n, bool allowTakeaway, int64_t guestCount,
                   const QString& lineName)
      : DialogPanel(420) {
    setObjectName(QStringLiteral("move-to-guest-modal"));
    const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(10);
    column->addWidget(ui_kit::styledLabel(l10n.text(kTitle), 20, QFont::Bold, colors.textPrimary));
    auto* name = ui_kit::styledLabel(lineName, 14, QFont::Normal, colors.textSecondary);
    name->setWordWrap(true);
    column->addWidget(name);
    auto* guests = new QWidget;
    auto* flow = new ui_kit::FlowLayout(8, 8, guests);
    flow->setContentsMargins(0, 0, 0, 0);
    for (int64_t n = 1; n <= std::min(guestCount, kMostGuests); ++n) {
      auto* button = new ui_kit::PosButton({.label = l10n.text(kGuest).arg(n),
                                            .onPressed =
                                                [this, n] {
                                                  answer({MoveTarget::Kind::guest, n});
                                                },
                                            .minWidth = 110,
                                            .height = 48,
                                            .outlined = true});
      button->setObjectName(QStringLiteral("move-to-guest-") + QString::number(n));
      flow->addWidget(button);
    }
    column->addWidget(guests);
    if (allowTakeaway) {
      auto* takeaway =
          new ui_kit::PosButton({.label = l10n.text(kTakeaway),
                                 .onPressed =
                                     [this] {
                                       answer({MoveTarget::Kind::takeaway, std::nullopt});
                                     },
                                 .icon = ui_kit::Icon::shoppingBag,
                                 .minWidth = qInf(),
                                 .height = 48});
      takeaway->setObjectName(QStringLiteral("move-to-guest-takeaway"));
      column->addWidget(takeaway);
    }
  }

 private:
  void answer(const MoveTarget& target) {
    const qint64 value = target.kind == MoveTarget::Kind::takeaway ? -1 : *target.guestNo;
    if (auto* nav = Navigator::of(this)) nav->pop(RouteResult(QVariant(value)));
  }
};

}  // namespace

QCoro::Task<std::optional<MoveTarget>> showMoveToGuestModal(QWidget* context,
                                                            const AppLocalizations& l10n,
                                                            bool allowTakeaway, int64_t guestCount,
                                                            QString lineName) {
  auto* panel = new MoveToGuestPanel(l10n, allowTakeaway, guestCount, lineName);
  const QWidget* window = context ? context->window() : nullptr;
  RouteResult answer;
  if (window && window->width() < kMobileBelow) {
    const SheetOptions options{.name = QStringLiteral("move-to-guest")};
    auto showing = showModalBottomSheet(context, panel, options);
    answer = co_await std::move(showing);
  } else {
    const DialogOptions options{.name = QStringLiteral("move-to-guest")};
    auto showing = showDialog(context, panel, options);
    answer = co_await std::move(showing);
  }
  if (!answer || !answer->canConvert<qint64>()) co_return std::nullopt;
  const qint64 value = answer->toLongLong();
  if (value < 0) co_return MoveTarget{MoveTarget::Kind::takeaway, std::nullopt};
  co_return MoveTarget{MoveTarget::Kind::guest, value};
}

}  // namespace cashier
