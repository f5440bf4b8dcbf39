#include "cashier/features/orders_overview/presentation/orders_state_pages.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "cashier/features/orders_overview/presentation/orders_overview_desktop.h"
#include "cashier/l10n/orders_overview/orders_overview_texts.h"
#include "ui_kit/app_theme.h"

namespace cashier {

QWidget* ordersLoadingPage(QWidget* parent, int spinnerWidth) {
  auto* loading = new QWidget(parent);
  loading->setObjectName(QStringLiteral("orders-loading"));
  auto* loadingColumn = new QVBoxLayout(loading);
  auto* spinner = new QProgressBar(loading);
  // An equal minimum and maximum puts the bar in its busy state, running without a percentage.
  spinner->setRange(0, 0);
  spinner->setTextVisible(false);
  spinner->setMaximumWidth(spinnerWidth);
  loadingColumn->addWidget(spinner, 0, Qt::AlignCenter);
  return loading;
}

OrdersErrorPage ordersErrorPage(QWidget* parent, bool wrapText) {
  auto* error = new QWidget(parent);
  error->setObjectName(QStringLiteral("orders-error"));
  auto* errorColumn = new QVBoxLayout(error);
  // This stretch and the one after the button share the spare height, which keeps the text and
  // button in the vertical middle.
  errorColumn->addStretch();
  auto* text = new QLabel(error);
  text->setAlignment(Qt::AlignCenter);
  text->setWordWrap(wrapText);
  errorColumn->addWidget(text);
  auto* retry = new QPushButton(error);
  retry->setObjectName(QStringLiteral("orders-retry"));
  ui_kit::setThemeRole(retry, ui_kit::ThemeRole::outlined);
  errorColumn->addWidget(retry, 0, Qt::AlignCenter);
  errorColumn->addStretch();
  // The label and button are children of the page, so these pointers are valid only as long as the
  // page lives.
  return {error, text, retry};
}

const LocalizedText& ordersTabLabel(OrdersTab tab) {
  namespace texts = ordersOverviewTexts;
  switch (tab) {
    case OrdersTab::all:
      return texts::kTabAll;
    case OrdersTab::active:
      return texts::kTabActive;
    case OrdersTab::paymentWaiting:
      return texts::kTabPaymentWaiting;
    case OrdersTab::completed:
      return texts::kTabCompleted;
    case OrdersTab::cancelled:
      return texts::kTabCancelled;
  }
  // Reached only by a value outside the listed tabs; it falls back to the label for all.
  return texts::kTabAll;
}

}  // namespace cashier
