#pragma once

#include "cashier/l10n/app_localizations.h"

// The texts of the ready alerts' background service.
namespace cashier::readyAlertTexts {

inline constexpr LocalizedText kServiceTitle{"Ravelt — on shift", "Ravelt — на смене",
                                             "Ravelt — smenada", "Ravelt — сменада"};
inline constexpr LocalizedText kServiceText{
    "Waiting for kitchen updates", "Ожидание сообщений с кухни", "Oshxona xabarlari kutilmoqda",
    "Ошхона хабарлари кутилмоқда"};

}  // namespace cashier::readyAlertTexts
