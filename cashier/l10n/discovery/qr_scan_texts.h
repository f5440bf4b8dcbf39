/*
 * Gives the scan screen its title and its hint in English, Russian, Uzbek Latin and Uzbek
 * Cyrillic, in that order.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"

// The texts of the QR scan screen.
namespace cashier::qrScanTexts {

inline constexpr LocalizedText kTitle{"Scan the server QR code", "Сканируйте QR-код сервера",
                                      "Server QR kodini skanerlang", "Сервер QR кодини сканерланг"};
// The Cyrillic Uzbek is worded a little differently from the Latin, so neither can be produced by
// transliterating the other.
inline constexpr LocalizedText kHint{"Point your camera at the QR code on the server panel",
                                     "Наведите камеру на QR-код на панели сервера",
                                     "Server panelidagi QR kodni kameraga to'g'irlang",
                                     "Сервер панелидаги QR кодни камерага тўғрилаб ушланг"};

}  // namespace cashier::qrScanTexts
