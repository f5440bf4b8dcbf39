#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QLinearGradient>
#include <QString>

#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/pos/ready_dish_texts.h"

class QWidget;

namespace cashier {

class ProviderContainer;

/// "2/3 ready" in the current language.
[[nodiscard]] QString readyPartialText(const AppLocalizations& l10n, int64_t ready, int64_t total);

/// The width of the banner's body in a strip `available` wide: all of a
/// narrow strip, half of a wide one but never under 420.
[[nodiscard]] double readyBannerFillWidth(double available);

/// The banner body's fill at sheen position `t`: a band of shine crossing
/// from left to right as t goes from 0 to 1, and at 0 or below the still
/// top-to-bottom sand. In the bounding box of what it fills.
[[nodiscard]] QLinearGradient readyBannerGradient(double t);

/// The texts that are present and not blank, trimmed, joined with " · ".
[[nodiscard]] QString readyDishMetaLine(const std::vector<std::optional<QString>>& parts);

/// Records everything ready now as acknowledged, which hides the banner until
/// more is ready; does nothing while the list loads or failed.
void acknowledgeReadyDishes(ProviderContainer& container);

}  // namespace cashier
