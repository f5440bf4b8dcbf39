/*
 * Explains to the cashier why the order on screen has changed or can no longer be edited. The
 * texts differ by cause and by stage, so each fits one event only.
 */
#pragma once

#include "cashier/l10n/app_localizations.h"

namespace cashier::terminal_screen_text {

// The notices of the order changing under the terminal: a conflict, a lock
// taken, the order closed elsewhere.

inline constexpr LocalizedText kConflict{
    "Another cashier modified this order. Reloaded latest version.",
    "Другой кассир изменил заказ. Загружена обновлённая версия.",
    "Boshqa kassir buyurtmani o'zgartirdi. Yangilangan versiya yuklandi.",
    "Бошқа кассир буюртмани ўзгартирди. Янгиланган версия юкланди."};
// Speaks of a closing still under way; kClosedElsewhere is the text for when it has finished.
inline constexpr LocalizedText kLockTaken{
    "Your edit lock was taken — the order is being force-closed at another terminal.",
    "Блокировка редактирования перешла к другому терминалу — заказ закрывают принудительно.",
    "Tahrir qulfi boshqa terminalga o'tdi — buyurtma majburiy yopilmoqda.",
    "Таҳрир қулфи бошқа терминалга ўтди — буюртма мажбурий ёпилмоқда."};
inline constexpr LocalizedText kClosedElsewhere{
    "The order was closed on another terminal", "Заказ закрыт на другом терминале",
    "Buyurtma boshqa terminalda yopildi", "Буюртма бошқа терминалда ёпилди"};
// Blames another terminal, so it does not fit a cancellation that came from a delivery platform,
// which has kCancelledByPlatform.
inline constexpr LocalizedText kCancelledElsewhere{
    "The order was cancelled on another terminal", "Заказ отменён на другом терминале",
    "Buyurtma boshqa terminalda bekor qilindi", "Буюртма бошқа терминалда бекор қилинди"};
// %1: the delivery platform's name.
inline constexpr LocalizedText kCancelledByPlatform{
    "%1 cancelled the order", "Заказ отменён сервисом %1", "Buyurtmani %1 bekor qildi",
    "Буюртмани %1 бекор қилди"};

}  // namespace cashier::terminal_screen_text
