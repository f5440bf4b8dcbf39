/*
 * Fills all four slots of each text with the same words, so the chosen language makes no
 * difference. A correction must therefore be made four times, or the dialog would differ between
 * languages.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"

// The texts of the weighted dialog.
namespace cashier::weightedTexts {

// The dialog speaks Uzbek in every language.
inline constexpr LocalizedText kWeightMode{"Og'irlik (kg)", "Og'irlik (kg)", "Og'irlik (kg)",
                                           "Og'irlik (kg)"};
inline constexpr LocalizedText kPriceMode{"Narx (%1)", "Narx (%1)", "Narx (%1)", "Narx (%1)"};
inline constexpr LocalizedText kPiecesMode{"Dona (tortiladi)", "Dona (tortiladi)",
                                           "Dona (tortiladi)", "Dona (tortiladi)"};
inline constexpr LocalizedText kPiecesUnit{"ta", "ta", "ta", "ta"};
// Takes the lower limit first and the upper second: 0.1 and 5 give "Min: 0.1 kg, Max: 5 kg". The
// unit is in the text, so pass bare numbers.
inline constexpr LocalizedText kRange{"Min: %1 kg, Max: %2 kg", "Min: %1 kg, Max: %2 kg",
                                      "Min: %1 kg, Max: %2 kg", "Min: %1 kg, Max: %2 kg"};
// Tells the cashier that the weight is entered after weighing in the kitchen and that the price
// appears only then.
inline constexpr LocalizedText kPiecesNote{
    "Vazni oshxonada tortilgach kiritiladi — narx o'shanda chiqadi",
    "Vazni oshxonada tortilgach kiritiladi — narx o'shanda chiqadi",
    "Vazni oshxonada tortilgach kiritiladi — narx o'shanda chiqadi",
    "Vazni oshxonada tortilgach kiritiladi — narx o'shanda chiqadi"};
inline constexpr LocalizedText kPriceLabel{"Narx (%1):", "Narx (%1):", "Narx (%1):", "Narx (%1):"};
inline constexpr LocalizedText kWeightLabel{
    "Og'irlik (kg):", "Og'irlik (kg):", "Og'irlik (kg):", "Og'irlik (kg):"};
// Stands in for kPendingPieces while there is no count, with a dash where the number would be.
inline constexpr LocalizedText kNoPieces{"— · tortiladi", "— · tortiladi", "— · tortiladi",
                                         "— · tortiladi"};
// A count of 3 gives "3 ta · tortiladi", the last word meaning that weighing is still to come;
// kPiecesChip gives just "3 ta".
inline constexpr LocalizedText kPendingPieces{"%1 ta · tortiladi", "%1 ta · tortiladi",
                                              "%1 ta · tortiladi", "%1 ta · tortiladi"};
inline constexpr LocalizedText kPiecesChip{"%1 ta", "%1 ta", "%1 ta", "%1 ta"};
inline constexpr LocalizedText kPerKg{"%1 / kg", "%1 / kg", "%1 / kg", "%1 / kg"};
inline constexpr LocalizedText kClear{"Tozalash", "Tozalash", "Tozalash", "Tozalash"};
inline constexpr LocalizedText kAdd{"Qo'shish", "Qo'shish", "Qo'shish", "Qo'shish"};

}  // namespace cashier::weightedTexts
