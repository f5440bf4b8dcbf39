/*
 * Builds the bottom sheet for starting an order and reports the type that was tapped.
 * showNewOrderSheet asks allowedOrderTypes what the user may open, then walks looks() and adds a
 * NewOrderOption for the types found in that answer. An option knows nothing of order types beyond
 * its look: its callback carries the type. On a tap it pops the navigator and then runs that
 * callback, while the coroutine itself waits on showPosBottomSheet.
 */
#include "cashier/features/pos/presentation/panels/new_order_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>
#include <vector>

#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/core/widgets/pos_bottom_sheet.h"
#include "cashier/features/pos/domain/order_type_rules.h"
#include "cashier/features/pos/presentation/panels/outlined_box.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/pos/home_texts.h"
#include "core/enums/wire_enum.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/dashboard_colors.h"
#include "ui_kit/icons.h"
#include "ui_kit/text_label.h"

namespace cashier {

namespace texts = homeTexts;

namespace {

struct OptionLook {
  core::OrderType type;
  const LocalizedText* title;
  const LocalizedText* subtitle;
  ui_kit::Icon icon;
  QColor accent;
};

// The order of these entries is the order of the options on the sheet. A type without an entry
// here is not offered, even when the user may open it.
std::vector<OptionLook> looks() {
  return {{core::OrderType::dineIn, &texts::kDineIn, &texts::kDineInHint, ui_kit::Icon::restaurant,
           ui_kit::DashboardColors::green()},
          {core::OrderType::takeaway, &texts::kTakeaway, &texts::kTakeawayHint,
           ui_kit::Icon::shoppingBag, ui_kit::DashboardColors::blue()},
          {core::OrderType::delivery, &texts::kSheetDelivery, &texts::kDeliveryHint,
           ui_kit::Icon::deliveryDining, ui_kit::DashboardColors::purple()}};
}

QLabel* textLabel(QWidget* context, const QString& text, double pixelSize, bool bold,
                  const QColor& color) {
  // The label starts without a parent. The layout it is added to gives it one, so a caller must
  // place it to have it owned.
  return ui_kit::textLabel(nullptr, qRound(scaledSize(context, pixelSize)),
                           bold ? QFont::Bold : QFont::Normal, color, text);
}

// One order type: a tinted icon tile, the title over its hint, a chevron.
class NewOrderOption : public OutlinedBox {
 public:
  NewOrderOption(const OptionLook& look, const AppLocalizations& l10n, QWidget* context,
                 std::function<void()> onChoose)
      : OutlinedBox(14), m_onChoose(std::move(onChoose)) {
    const std::string_view name = core::enumName(look.type);
    setObjectName(QStringLiteral("new-order-type-") +
                  QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    setCursor(Qt::PointingHandCursor);
    const auto px = [context](double n) { return qRound(scaledSize(context, n)); };
    const auto tokens = ui_kit::AppColors::of(context);
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(px(14), px(12), px(14), px(12));
    line->setSpacing(px(14));
    auto* tile = new IconTile(look.accent, px(44));
    auto* tileLayout = new QHBoxLayout(tile);
    tileLayout->setContentsMargins(0, 0, 0, 0);
    tileLayout->addWidget(new ui_kit::IconView(look.icon, px(24), look.accent), 0, Qt::AlignCenter);
    line->addWidget(tile);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(px(2));
    texts->addWidget(textLabel(context, l10n.text(*look.title), 16, true, tokens.textPrimary));
    auto* hint = textLabel(context, l10n.text(*look.subtitle), 13, false, tokens.textSecondary);
    hint->setWordWrap(true);
    // The wrapped hint gets at most two lines: with a line spacing of 17 pixels it is capped at
    // 34, and further text is cut off.
    hint->setMaximumHeight(hint->fontMetrics().lineSpacing() * 2);
    texts->addWidget(hint);
    line->addLayout(texts, 1);
    line->addWidget(new ui_kit::IconView(ui_kit::Icon::chevronRight, px(22), tokens.textMuted));
    setBoxColors(tokens.surfaceAlt, tokens.border);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Sliding off the option before letting go cancels the tap, because the release then lies
    // outside rect().
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    // The sheet goes first, so that what the action opens shows beneath it.
    const auto choose = m_onChoose;
    // Popping may destroy this option and m_onChoose with it, so the line below uses the local
    // copy and touches no member.
    if (Navigator* navigator = Navigator::of(this)) navigator->pop();
    if (choose) choose();
  }

 private:
  class IconTile : public QWidget {
   public:
    IconTile(QColor accent, int side) : m_accent(std::move(accent)) { setFixedSize(side, side); }

   protected:
    void paintEvent(QPaintEvent*) override {
      QPainter painter(this);
      painter.setRenderHint(QPainter::Antialiasing);
      QColor tint = m_accent;
      tint.setAlphaF(0.14);
      painter.setPen(Qt::NoPen);
      painter.setBrush(tint);
      painter.drawRoundedRect(QRectF(rect()), 10, 10);
    }

   private:
    QColor m_accent;
  };

  std::function<void()> m_onChoose;
};

}  // namespace

QCoro::Task<> showNewOrderSheet(QWidget* context, const AppLocalizations& l10n, core::User user,
                                std::function<void(core::OrderType)> onOrderType) {
  // The first argument tells the rule whether the user is a waiter; the user goes along as well
  // for the rest of the decision.
  const auto types = allowedOrderTypes(user.role == core::UserRole::waiter, user);
  // The lambda captures by reference, which holds because it and the parameters live in the
  // coroutine's frame until the await below ends. What l10n and context refer to must outlive the
  // sheet too.
  const auto body = [&]() -> QWidget* {
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("new-order-sheet"));
    const auto px = [context](double n) { return qRound(scaledSize(context, n)); };
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(px(16), px(4), px(16), px(20));
    column->setSpacing(px(10));
    auto* title = textLabel(context, l10n.text(texts::kChooseOrderType), 18, true,
                            ui_kit::AppColors::of(context).textPrimary);
    title->setObjectName(QStringLiteral("new-order-title"));
    column->addWidget(title);
    for (const OptionLook& look : looks()) {
      if (std::find(types.begin(), types.end(), look.type) == types.end()) continue;
      // The callback and the type are captured by value, so the option does not depend on the loop
      // variable or on this lambda's scope.
      column->addWidget(new NewOrderOption(look, l10n, context, [onOrderType, type = look.type] {
        if (onOrderType) onOrderType(type);
      }));
    }
    column->addStretch(1);
    return sheet;
  };
  co_await showPosBottomSheet(context, body);
}

}  // namespace cashier
