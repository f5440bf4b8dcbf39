#pragma once

#include "cashier/l10n/app_localizations.h"

namespace cashier::scanner_text {

// The notices of codes read into the terminal.

inline constexpr LocalizedText kNotFound{"Product not found: %1", "Продукт не найден: %1",
                                         "Mahsulot topilmadi: %1", "Маҳсулот топилмади: %1"};

}  // namespace cashier::scanner_text
