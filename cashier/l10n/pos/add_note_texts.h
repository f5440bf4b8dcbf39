/*
 * Supplies the dialog's field label, placeholder and the headings for recent and suggested notes
 * in four languages, and re-exports the common cancel and save captions so that callers find
 * everything in one namespace. Rewording those two captions affects their other users too.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/common/common_texts.h"

// The texts of the add note dialog.
namespace cashier::addNoteTexts {

inline constexpr LocalizedText kComment{"Comment", "Комментарий", "Izoh", "Изоҳ"};
inline constexpr LocalizedText kHint{"Write an additional note...",
                                     "Напишите дополнительное примечание...",
                                     "Qo'shimcha eslatma yozing...", "Қўшимча эслатма ёзинг..."};
inline constexpr LocalizedText kRecent{"Recent", "Недавние", "So'nggi", "Сўнгги"};
inline constexpr LocalizedText kSuggestions{"Suggestions", "Рекомендации", "Tavsiyalar",
                                            "Тавсиялар"};
using commonTexts::kCancel;
using commonTexts::kSave;

}  // namespace cashier::addNoteTexts
