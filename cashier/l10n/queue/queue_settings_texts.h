/*
 * Captions for a sheet that sets the sizes of queue cards, buttons, columns and tabs, the wait
 * limits and the ticket size on the customer board. They are plain C strings with a single form,
 * so they can't stand in where a LocalizedText is expected.
 */
#pragma once

// The queue look sheet's words, spoken in Uzbek in every language.
namespace cashier::queueSettingsTexts {

inline constexpr const char* kSheetTitle = "Navbat ko'rinishi";
inline constexpr const char* kReset = "Standart";
inline constexpr const char* kOrderCard = "Buyurtma kartasi";
inline constexpr const char* kTicketNumber = "Talon raqami";
inline constexpr const char* kWaitTime = "Kutish vaqti";
inline constexpr const char* kSmallPrint = "Mayda yozuv";
inline constexpr const char* kPadding = "Padding";
inline constexpr const char* kRadius = "Radius";
inline constexpr const char* kGap = "Oraliq";
inline constexpr const char* kActionButton = "Amal tugmasi";
inline constexpr const char* kHeight = "Balandlik";
inline constexpr const char* kText = "Yozuv";
inline constexpr const char* kColumnsAndTabs = "Ustunlar va tablar";
inline constexpr const char* kColumnHeader = "Ustun sarlavha";
inline constexpr const char* kColumnGap = "Ustun oraliq";
inline constexpr const char* kTabHeight = "Tab balandlik";
inline constexpr const char* kTabText = "Tab yozuv";
inline constexpr const char* kThreeColumnWidth = "Uch ustun eni";
// The unit is part of the caption, so the figures under it have to be minutes: a quarter of an
// hour is 15, not 900.
inline constexpr const char* kWaitLimits = "Kutish chegaralari (daqiqa)";
inline constexpr const char* kYellow = "Sariq";
inline constexpr const char* kRed = "Qizil";
inline constexpr const char* kCustomerBoard = "Mijozga qaragan tablo";
// vh is a hundredth of the viewport's height, so 10 means 108 pixels on a screen 1080 pixels high.
inline constexpr const char* kTicketMin = "Talon min (vh)";
inline constexpr const char* kTicketMax = "Talon max (vh)";

}  // namespace cashier::queueSettingsTexts
