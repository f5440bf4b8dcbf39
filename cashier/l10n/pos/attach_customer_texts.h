/*
 * Supplies the wording for showing, removing, finding and adding an order's customer. Most entries
 * hold four languages, while the last five are plain C strings with a single wording, so the two
 * kinds have different types and cannot be passed interchangeably. The empty-list texts
 * distinguish a directory without customers from a search without matches.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"

// The texts of the attach customer dialog.
namespace cashier::attachCustomerTexts {

inline constexpr LocalizedText kTitle{"Attach customer", "Прикрепить клиента", "Mijoz biriktirish",
                                      "Мижоз бириктириш"};
inline constexpr LocalizedText kCurrent{
    "Current customer:", "Текущий клиент:", "Joriy mijoz:", "Жорий мижоз:"};
inline constexpr LocalizedText kRemove{"Remove", "Удалить", "Olib tashlash", "Олиб ташлаш"};
inline constexpr LocalizedText kSearchHint{
    "Search by phone or name...", "Поиск по телефону или имени...",
    "Telefon yoki ism bo'yicha qidiring...", "Телефон ёки исм бўйича қидиринг..."};
inline constexpr LocalizedText kNoneFound{"No customers found", "Клиенты не найдены",
                                          "Mijozlar topilmadi", "Мижозлар топилмади"};
inline constexpr LocalizedText kLoadFailed{
    "Failed to load customers: ", "Не удалось загрузить клиентов: ", "Mijozlarni yuklab bo'lmadi: ",
    "Мижозларни юклаб бўлмади: "};
// Spoken in Uzbek in every language.
inline constexpr const char* kDirectoryEmpty = "Mijozlar bazasi hozircha bo'sh";
// The line break is part of the text, so rewording it means choosing a new place to split. It asks
// for a first name, surname and phone number.
inline constexpr const char* kDirectoryEmptyHint =
    "Birinchi mijozni shu yerdan qo'shing — ism,\nfamiliya va telefon raqami yetarli.";
// Suggests another name or number before adding a new customer, since the person may already be
// listed under different details.
inline constexpr const char* kNoneFoundHint =
    "Boshqa ism yoki raqam bilan qidiring, yoki\nshu mijozni yangi qilib qo'shing.";
inline constexpr const char* kAdd = "Qo'shish";
inline constexpr const char* kNewCustomer = "Yangi mijoz qo'shish";

}  // namespace cashier::attachCustomerTexts
