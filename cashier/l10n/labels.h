#pragma once

#include <QString>
#include <chrono>
#include <optional>

#include "core/enums/order_enums.h"

namespace cashier {

class AppLocalizations;

// The shared names of the domain's enumerations in the current language.

[[nodiscard]] QString localized(const AppLocalizations& l10n, core::UserRole role);
[[nodiscard]] QString localized(const AppLocalizations& l10n, core::OrderStatus status);
/// A kiosk order is a takeaway one.
[[nodiscard]] QString localized(const AppLocalizations& l10n, core::OrderType type);
[[nodiscard]] QString localized(const AppLocalizations& l10n, core::PaymentType type);
[[nodiscard]] QString localized(const AppLocalizations& l10n, core::TableStatus status);
/// Nothing for the till's own orders.
[[nodiscard]] std::optional<QString> localizedOrNull(const AppLocalizations& l10n,
                                                     core::OrderSource source);

/// The source's label when there is one, else the type's.
[[nodiscard]] QString orderKindLabel(const AppLocalizations& l10n, core::OrderType type,
                                     core::OrderSource source);

/// The label of a status given by its exact wire name; "Created" for none, and
/// a name that is no status comes back unchanged.
[[nodiscard]] QString orderStatusNameLabel(const std::optional<QString>& name,
                                           const AppLocalizations& l10n);

/// How long a table has been occupied: "1h 5m", or "59 min" under an hour.
[[nodiscard]] QString formatTableElapsed(const AppLocalizations& l10n,
                                         std::chrono::microseconds elapsed);

}  // namespace cashier
