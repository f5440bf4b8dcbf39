#pragma once

#include <QString>

class QStackedWidget;
class QWidget;

namespace cashier {

/// Lays `page` out as a pushed page: the theme's background, an app bar with
/// a back arrow that pops the page's navigator and `title`, and below it a
/// stacked body, which is returned for the page to fill. The arrow and the
/// title are named `<keyPrefix>_back` and `<keyPrefix>_title`.
QStackedWidget* buildPageWithAppBar(QWidget* page, const QString& title, const QString& keyPrefix);

}  // namespace cashier
