#pragma once

class QVBoxLayout;
class QWidget;

namespace cashier {

class AppLocalizations;
struct OrderDetailsBundle;

/// The part of the order details that waits for the server: a spinner until
/// `bundle` is there, then the payments and the status history, into `into`.
void buildOrderDetailsHistory(QVBoxLayout& into, const OrderDetailsBundle* bundle,
                              const AppLocalizations& l10n, QWidget* context);

}  // namespace cashier
