/*
 * Words the product grid and the controls around it. The entries follow the chosen language,
 * except kNoPrice, which is a plain C string and needs no lookup.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"

// The texts of the product grid, its images switch and the menu column.
namespace cashier::menuTexts {

inline constexpr LocalizedText kNoProducts{"No products found", "Продукты не найдены",
                                           "Mahsulot topilmadi", "Маҳсулот топилмади"};
// Has no leading space, unlike cartTexts::kPcs, so the caller puts one between the number and the
// unit.
inline constexpr LocalizedText kPieces{"pcs", "шт", "dona", "дона"};
inline constexpr LocalizedText kKilograms{"kg", "кг", "kg", "kg"};
// Names what a press will do and not the present state, so it suits the time when images are
// visible; kShowImages is its counterpart while they are hidden.
inline constexpr LocalizedText kHideImages{"Hide product images", "Скрыть изображения",
                                           "Rasmlarni yashirish", "Расмларни яшириш"};
inline constexpr LocalizedText kShowImages{"Show product images", "Показывать изображения",
                                           "Rasmlarni ko'rsatish", "Расмларни кўрсатиш"};
inline constexpr LocalizedText kPhotos{"Photos", "Фото", "Rasm", "Расм"};
inline constexpr LocalizedText kAll{"All", "Все", "Barchasi", "Барчаси"};
inline constexpr LocalizedText kCategories{"Categories", "Категории", "Kategoriyalar",
                                           "Категориялар"};
/// Written in Uzbek in every language.
inline constexpr const char* kNoPrice = "Narx yo'q";

}  // namespace cashier::menuTexts
