/*
 * Supplies the table look panel's words as plain C strings, with no choice by language. Some
 * constants hold the same word for different rows, so each row can be reworded without touching
 * the other.
 */
#pragma once

// The table look panel's words, spoken in Uzbek in every language. Its
// settings-file buttons speak the words of `settingsFileTexts`.
namespace cashier::tableSettingsTexts {

inline constexpr const char* kBarrierLabel = "TableSettings";
inline constexpr const char* kTitle = "Stol sozlamalari";
inline constexpr const char* kAskGuests = "Mehmon soni so'ralsin";
inline constexpr const char* kFilterSection = "Bo'lim filtri";
inline constexpr const char* kPosition = "Joylashuvi";
inline constexpr const char* kTop = "Tepada";
inline constexpr const char* kSide = "Yon";
inline constexpr const char* kCardSection = "Stol kartasi";
inline constexpr const char* kColumns = "Ustunlar";
inline constexpr const char* kAuto = "Avto";
inline constexpr const char* kAspect = "Aspect";
inline constexpr const char* kColorsSection = "Ranglar";

// The rows' names.
inline constexpr const char* kTextSize = "Matn";
// The horizontal and vertical paddings are separate rows; `kPadding` below names a row with a
// single padding.
inline constexpr const char* kPaddingH = "Padding H";
inline constexpr const char* kPaddingV = "Padding V";
inline constexpr const char* kRadius = "Radius";
inline constexpr const char* kNumberSize = "Raqam";
inline constexpr const char* kBadgeSize = "Badge";
inline constexpr const char* kCapacitySize = "Sig'im";
inline constexpr const char* kStatusSize = "Status";
inline constexpr const char* kElapsedSize = "Vaqt";
inline constexpr const char* kPadding = "Padding";
inline constexpr const char* kGap = "Oraliq";
// The three state names match the Latin Uzbek entries of `kTableStatuses` in labels.cpp. They are
// separate literals, so a renamed state has to be changed in both places.
inline constexpr const char* kFreeColor = "Bo'sh";
inline constexpr const char* kOccupiedColor = "Band";
inline constexpr const char* kReservedColor = "Bron";
// The same word as `kTextSize`: there it names a size, here a colour.
inline constexpr const char* kTextColor = "Matn";

}  // namespace cashier::tableSettingsTexts
