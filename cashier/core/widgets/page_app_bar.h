#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "ui_kit/icons.h"

class QStackedWidget;
class QWidget;

namespace cashier {

/// An icon button at the end of a page's app bar, named `key`.
struct PageAppBarAction {
  ui_kit::Icon icon;
  QString key;
  QString toolTip;
  std::function<void()> onPressed;
};

/// Lays `page` out as a pushed page: the theme's background, an app bar with
/// a back arrow that pops the page's navigator, `title` and `actions`, and
/// below it a stacked body, which is returned for the page to fill. The bar,
/// the arrow and the title are named `<keyPrefix>_bar`, `<keyPrefix>_back` and
/// `<keyPrefix>_title`.
QStackedWidget* buildPageWithAppBar(QWidget* page, const QString& title, const QString& keyPrefix,
                                    const std::vector<PageAppBarAction>& actions = {});

}  // namespace cashier
