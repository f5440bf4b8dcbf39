/*
 * Turns the names of screens and button actions into text in the interface language, for screens
 * that show a "not available yet" notice. Titles and buttons each have a constant table, and both
 * are searched by the same helper. They differ when a name is missing: a title falls back to the
 * name itself, a button to an empty string.
 */
#include "cashier/l10n/stand_in_texts.h"

#include <array>

#include "cashier/l10n/app_localizations.h"

namespace cashier {

namespace {

// One table row: the key to look up and the text it leads to. Keys are compared as Latin-1, so
// keep them to plain ASCII.
struct Named {
  const char* name;
  LocalizedText text;
};

// The size is written by hand and must follow the rows: too small a number does not compile, while
// too large a one compiles and leaves rows with a null name at the end.
constexpr std::array<Named, 14> kTitles{{
    {"FloorPlanScreen", {"Floor plan", "План зала", "Zal rejasi", "Зал режаси"}},
    {"ReservationScreen", {"Reservations", "Бронирования", "Bronlar", "Бронлар"}},
    {"SettingsScreen", {"Settings", "Настройки", "Sozlamalar", "Созламалар"}},
    {"ReportsScreen", {"Reports", "Отчёты", "Hisobotlar", "Ҳисоботлар"}},
    {"ReadyDishesScreen", {"Ready dishes", "Готовые блюда", "Tayyor taomlar", "Тайёр таомлар"}},
    {"DebtsScreen", {"Debts", "Долги", "Qarzlar", "Қарзлар"}},
    {"QueueTabsScreen", {"Queue", "Очередь", "Navbat", "Навбат"}},
    {"OrdersScreen", {"Orders", "Заказы", "Buyurtmalar", "Буюртмалар"}},
    {"ConnectingSplash", {"Connecting", "Подключение", "Ulanmoqda", "Уланмоқда"}},
    {"CashMovementsScreen", {"Cash movements", "Движение денег", "Pul harakati", "Пул ҳаракати"}},
    {"RecordCashMovementModal",
     {"New cash movement", "Новое движение денег", "Yangi pul harakati", "Янги пул ҳаракати"}},
    {"OpenShiftModal", {"Open shift", "Открыть смену", "Smenani ochish", "Сменани очиш"}},
    {"CloseShiftModal", {"Close shift", "Закрыть смену", "Smenani yopish", "Сменани ёпиш"}},
    {"TableSettings",
     {"Table settings", "Настройки столов", "Stol sozlamalari", "Стол созламалари"}},
}};

constexpr LocalizedText kNotice{"Not available yet", "Пока недоступно", "Hozircha mavjud emas",
                                "Ҳозирча мавжуд эмас"};

// Keys must match the action names exactly. Note that "open" speaks of a shift, while "close" is a
// plain "Close" and shift closing has its own key, "closeShift".
constexpr std::array<Named, 8> kButtons{{
    {"onBack", {"Back", "Назад", "Orqaga", "Орқага"}},
    {"onSkipTable", {"Without a table", "Без стола", "Stolsiz", "Столсиз"}},
    {"onAdd", {"Add", "Добавить", "Qo'shish", "Қўшиш"}},
    {"open", {"Open shift", "Открыть смену", "Smenani ochish", "Сменани очиш"}},
    {"close", {"Close", "Закрыть", "Yopish", "Ёпиш"}},
    {"cancel", {"Cancel", "Отмена", "Bekor qilish", "Бекор қилиш"}},
    {"record", {"Record", "Записать", "Yozish", "Ёзиш"}},
    {"closeShift", {"Close shift", "Закрыть смену", "Smenani yopish", "Сменани ёпиш"}},
}};

// Works for a table of any size, so the 14 titles and 8 buttons share it. The result points into
// the table itself, which lives as long as the program, so callers neither copy nor free it.
template <size_t N>
const LocalizedText* find(const std::array<Named, N>& table, const QString& name) {
  for (const Named& row : table) {
    // Exact and case-sensitive; with duplicate keys the first row wins.
    if (name == QLatin1String(row.name)) return &row.text;
  }
  return nullptr;
}

}  // namespace

// "DebtsScreen" gives "Debts" in English; a name with no row comes back unchanged, so the title is
// blank only if the name was.
QString standInTitle(const AppLocalizations& l10n, const QString& name) {
  const LocalizedText* text = find(kTitles, name);
  return text != nullptr ? l10n.text(*text) : name;
}

QString standInNotice(const AppLocalizations& l10n) {
  return l10n.text(kNotice);
}

// An action with no row gives an empty string, which a caller can test for, instead of showing the
// internal action name on a button.
QString standInButton(const AppLocalizations& l10n, const QString& action) {
  const LocalizedText* text = find(kButtons, action);
  return text != nullptr ? l10n.text(*text) : QString();
}

}  // namespace cashier
