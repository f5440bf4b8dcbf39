#pragma once

class QLabel;
class QPushButton;
class QWidget;

namespace cashier {

struct LocalizedText;
enum class OrdersTab;

/// The page shown while the orders load: a running bar of `spinnerWidth`,
/// centred. Key "orders-loading".
QWidget* ordersLoadingPage(QWidget* parent, int spinnerWidth);

/// The page shown when the orders failed: the reason over "Retry", centred.
/// Keys "orders-error" and "orders-retry"; the caller gives the words and
/// what a tap does.
struct OrdersErrorPage {
  QWidget* page;
  QLabel* text;
  QPushButton* retry;
};
OrdersErrorPage ordersErrorPage(QWidget* parent, bool wrapText);

/// A tab's label, on either layout.
const LocalizedText& ordersTabLabel(OrdersTab tab);

}  // namespace cashier
