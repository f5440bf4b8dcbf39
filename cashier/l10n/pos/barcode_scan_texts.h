/*
 * Supplies the scanner screen's title, torch caption, aiming hint and camera failure message, each
 * in English, Russian, Latin Uzbek and Cyrillic Uzbek.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"

// The texts of the camera barcode scanner screen.
namespace cashier::barcodeScanTexts {

inline constexpr LocalizedText kTitle{"Product code", "Код продукта", "Mahsulot kodi",
                                      "Маҳсулот коди"};
// Describes switching both ways, so the same caption holds whether the torch is on or off.
inline constexpr LocalizedText kTorch{"Toggle torch", "Включить/выключить фонарик",
                                      "Chiroqni yoqish/o'chirish", "Чироқни ёқиш/ўчириш"};
inline constexpr LocalizedText kHint{"Point your camera at the product barcode or QR",
                                     "Наведите камеру на штрих-код или QR продукта",
                                     "Mahsulot shtrix-kodini yoki QR'ni kameraga to'g'rilang",
                                     "Маҳсулот штрих-кодини ёки QR'ни камерага тўғриланг"};
// Speaks only of the camera failing to start and gives no cause, so it also fits when the reason
// is not known.
inline constexpr LocalizedText kNoCamera{"The camera could not be started",
                                         "Не удалось включить камеру", "Kamerani yoqib bo'lmadi",
                                         "Камерани ёқиб бўлмади"};

}  // namespace cashier::barcodeScanTexts
