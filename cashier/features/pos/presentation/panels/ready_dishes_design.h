#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QLinearGradient>
#include <QString>

#include "cashier/l10n/app_localizations.h"

class QWidget;

namespace cashier {

class ProviderContainer;

/// The words the ready-dishes banner, screen and dialog share.
namespace readyDishTexts {
inline constexpr LocalizedText kTitle{"Ready to serve", "Готово к подаче", "Berishga tayyor",
                                      "Беришга тайёр"};
inline constexpr LocalizedText kLoadFailed{"Could not load the list", "Не удалось загрузить список",
                                           "Ro‘yxatni yuklab bo‘lmadi", "Рўйхатни юклаб бўлмади"};
inline constexpr LocalizedText kNothingReady{"Nothing is ready yet", "Пока нет готовых блюд",
                                             "Hozircha tayyor taom yo‘q", "Ҳозирча тайёр таом йўқ"};
inline constexpr LocalizedText kReady{"Ready", "Готово", "Tayyor", "Тайёр"};
}  // namespace readyDishTexts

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
