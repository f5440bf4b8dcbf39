#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace cashier {

class AppLocalizations;
class Failure;

/// The name of a product by its id, or none when it is not known.
using ProductNameLookup = std::function<std::optional<QString>(const QString& productId)>;

/// The sentence a cashier sees when saving or changing an order failed.
/// `message` is what the caller would show and `failure` what it came from:
/// when the failure's own message is `message`, stock shortages, the known
/// conflict codes of the order rules and locks held elsewhere are worded in
/// the current language; otherwise a bare "locked", "conflict" or
/// "precondition failed" is, and any other message is shown as it came.
[[nodiscard]] QString orderErrorSnackText(const QString& message, const Failure* failure,
                                          const AppLocalizations& l10n,
                                          const ProductNameLookup& productName = {});

/// The stock-shortage sentence of a conflict with the code "stock_exceeded",
/// naming the product when the lookup knows it; none for any other failure.
[[nodiscard]] std::optional<QString> stockExceededText(const Failure* failure,
                                                       const AppLocalizations& l10n,
                                                       const ProductNameLookup& productName = {});

/// A stock quantity: whole numbers without a point, others with at most three
/// decimals and no trailing zeros ("2.5", "0.125", 1.0004 gives "1").
[[nodiscard]] QString formatStockQty(double quantity);

}  // namespace cashier
