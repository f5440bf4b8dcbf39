/*
 * Turns a bare page widget into a bar above an empty stacked body and hands the body back to the
 * caller. Sizes are scaled against the page, and colours are read from its theme once, during the
 * call. The back arrow and the caller's actions go through one button maker, so they share size
 * and colours. The page should have no layout yet, because a widget takes only one.
 */
#include "cashier/core/widgets/page_app_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/scaled_size.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/pos_button.h"

namespace cashier {

QStackedWidget* buildPageWithAppBar(QWidget* page, const QString& title, const QString& keyPrefix,
                                    const std::vector<PageAppBarAction>& actions) {
  const ui_kit::AppColorTokens colors = ui_kit::AppColors::of(page);
  const auto s = [page](qreal v) { return qRound(scaledSize(page, v)); };
  // A plain widget leaves its background to whatever is behind it; this makes Qt fill it with the
  // Window colour set below.
  page->setAutoFillBackground(true);
  QPalette background = page->palette();
  background.setColor(QPalette::Window, colors.background);
  page->setPalette(background);

  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* bar = new QWidget;
  bar->setObjectName(keyPrefix + QStringLiteral("_bar"));
  ui_kit::setThemeRole(bar, ui_kit::ThemeRole::appBar);
  // A plain QWidget paints a style sheet background only with this attribute.
  bar->setAttribute(Qt::WA_StyledBackground);
  bar->setFixedHeight(s(56));
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(s(8), 0, s(8), 0);
  barRow->setSpacing(s(8));
  const auto barButton = [&](const PageAppBarAction& action) {
    auto* button = new ui_kit::PosButton({.onPressed = action.onPressed,
                                          .icon = action.icon,
                                          .color = colors.header,
                                          .foregroundColor = colors.onHeader,
                                          .height = scaledSize(page, 40)});
    button->setObjectName(action.key);
    if (!action.toolTip.isEmpty()) button->setToolTip(action.toolTip);
    return button;
  };
  barRow->addWidget(barButton({.icon = ui_kit::Icon::arrowBack,
                               .key = keyPrefix + QStringLiteral("_back"),
                               .toolTip = {},
                               .onPressed = [page] {
                                 // The navigator is looked up at the press, not while building, so
                                 // the page may be laid out before it is pushed.
                                 if (auto* navigator = Navigator::of(page)) navigator->pop();
                               }}));
  auto* shown = ui_kit::styledLabel(title, s(20), QFont::DemiBold, colors.onHeader);
  shown->setObjectName(keyPrefix + QStringLiteral("_title"));
  // The title takes all the spare width, which pushes the actions to the right end.
  barRow->addWidget(shown, 1);
  for (const PageAppBarAction& action : actions) barRow->addWidget(barButton(action));
  column->addWidget(bar);

  auto* body = new QStackedWidget;
  column->addWidget(body, 1);
  return body;
}

}  // namespace cashier
