/*
 * Keeps one table that ties each action id to its icon and its localized label. The public
 * catalogue is built from it once and carries only id and icon; labels are looked up in the table
 * at each call, so they follow the language passed in.
 */
#include "cashier/features/pos/presentation/panels/app_bar_action.h"

#include <algorithm>
#include <utility>

#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/pos/terminal_action_texts.h"

namespace cashier {

namespace {

using namespace terminalActionTexts;

struct Entry {
  const char* id;
  ui_kit::Icon icon;
  LocalizedText label;
};

// The order here is the order of all(). The ids are stored in settings, so changing one orphans
// the pins already saved under it.
const Entry kEntries[] = {
    {"discount", ui_kit::Icon::localOffer, kDiscount},
    {"split", ui_kit::Icon::callSplit, kSplit},
    {"note", ui_kit::Icon::noteAdd, kNote},
    {"details", ui_kit::Icon::receiptLong, kDetails},
    {"move_table", ui_kit::Icon::swapHoriz, kMoveTable},
    {"change_waiter", ui_kit::Icon::personOutline, kWaiter},
    {"attach_customer", ui_kit::Icon::peopleOutline, kCustomer},
    {"print", ui_kit::Icon::print, kPrint},
    {"cancel_order", ui_kit::Icon::cancel, kCancel},
};

const Entry* entryOf(const QString& id) {
  const auto found = std::find_if(std::begin(kEntries), std::end(kEntries),
                                  [&](const Entry& e) { return id == QLatin1String(e.id); });
  return found == std::end(kEntries) ? nullptr : found;
}

}  // namespace

const std::vector<AppBarAction>& AppBarAction::all() {
  // Built on the first call and never changed afterwards, so the pointers that find() returns stay
  // valid.
  static const std::vector<AppBarAction> catalogue = [] {
    std::vector<AppBarAction> out;
    for (const Entry& e : kEntries) out.push_back({QString::fromLatin1(e.id), e.icon});
    return out;
  }();
  return catalogue;
}

const AppBarAction* AppBarAction::find(const QString& id) {
  const auto& catalogue = all();
  const auto found = std::find_if(catalogue.begin(), catalogue.end(),
                                  [&](const AppBarAction& a) { return a.id == id; });
  return found == catalogue.end() ? nullptr : &*found;
}

QString AppBarAction::label(const QString& id, const AppLocalizations& l10n) {
  const Entry* entry = entryOf(id);
  // An id without an entry is shown as it stands, so an unknown one still gets a visible name.
  return entry ? l10n.text(entry->label) : id;
}

}  // namespace cashier
