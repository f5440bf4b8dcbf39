// Combos in the cart: an instance is added, changed, copied and removed as a
// whole. Its lines reach the order engine as one edit, so a refusal of any of
// them leaves the order as it was and the guest is never charged part of a
// combo at component prices.

// First: the menu records, before any Qt header eats the "slots" of a combo.
#include "cashier/features/pos/providers/menu_providers.h"
#include "core/models/combo.h"
#include "core/utils/combo_pricing.h"

#include <QPointer>
#include <QString>
#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/async/time_limit.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/screen_guard.h"
#include "cashier/features/pos/data/menu_repository.h"
#include "cashier/features/pos/domain/cart_signature.h"
#include "cashier/features/pos/presentation/controllers/terminal_combo_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_order_facts.h"
#include "cashier/features/pos/presentation/modals/combo_modal.h"
#include "cashier/features/pos/presentation/panels/cart_panel.h"
#include "cashier/features/pos/presentation/terminal_add_flow.h"
#include "cashier/features/pos/presentation/terminal_dialog_host.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "cashier/l10n/pos/combo_flow_texts.h"
#include "core/utils/logger.h"
#include "core/utils/uuid.h"

// Nothing here declares Qt slots; the macro would eat the combo's field.
#undef slots

namespace cashier {

using namespace combo_flow_text;

namespace {

// Longest wait for the first load of the combos. When it runs out, _combosForSale answers with an
// empty list, so a tap in the menu is not held up by a slow load.
constexpr std::chrono::seconds kCombosWait{3};

const core::Logger& logger() {
  return core::Logger::get("cashier.combo");
}

// The result points into the given list, so it is valid only while that list lives. Flows that
// need the combo after a later wait take a copy of it.
const core::Combo* comboById(const core::List<core::Combo>& combos, const std::string& id) {
  for (const auto& combo : combos) {
    if (combo.id == id) return &combo;
  }
  return nullptr;
}

// Null means the product is not in the list; the flows then give up the whole combo, since a part
// cannot be built without its product record. The pointer lives only as long as the list.
const core::Product* productById(const core::List<core::Product>& products, const std::string& id) {
  for (const auto& product : products) {
    if (product.id == id) return &product;
  }
  return nullptr;
}

// Gives copies in the order's own sequence, so a flow can go on using them across its waits even
// if the cart changes meanwhile. Empty when there is no order or no line carries the id.
std::vector<core::OrderItem> linesOf(const CurrentOrderState& state,
                                     const std::string& instanceId) {
  std::vector<core::OrderItem> lines;
  if (!state.order) return lines;
  for (const auto& line : state.order->items) {
    if (line.comboInstanceId == instanceId) lines.push_back(line);
  }
  return lines;
}

// What each slot takes, in slot order; none when a slot has no choice.
std::optional<std::vector<core::ComboSlotSpec>> specsOf(const core::Combo& combo,
                                                        const ComboSelection& selection) {
  std::vector<core::ComboSlotSpec> specs;
  for (const auto& slot : combo.slots) {
    const auto chosen = selection.find(slot.id);
    // One slot without a choice voids the whole result: with two slots and a choice for only the
    // first, nothing is returned and the caller reports the combo as incomplete. A partial list
    // would have the combo price shared out over too few components.
    if (chosen == selection.end()) return std::nullopt;
    // Product, variant and price delta come from the chosen option; share, quantity and weight
    // belong to the slot and stay the same whichever option is picked.
    specs.push_back({.slotId = slot.id,
                     .productId = chosen->second.productId,
                     .variantId = chosen->second.variantId,
                     .sharePercent = slot.sharePercent,
                     .quantity = slot.quantity,
                     .priceDelta = chosen->second.priceDelta,
                     .weight = slot.weight});
  }
  return specs;
}

}  // namespace

TerminalComboController::TerminalComboController(ProviderContainer& container, QWidget* terminal,
                                                 const TerminalOrderFacts& facts,
                                                 TerminalAddFlow& addFlow, TerminalComboHost host)
    : m_container(container),
      m_terminal(terminal),
      m_facts(facts),
      m_addFlow(addFlow),
      m_host(std::move(host)) {}

// --- Reading the combos and the cart ------------------------------------------

QCoro::Task<core::List<core::Combo>> TerminalComboController::_combosForSale() {
  ProviderContainer& container = m_container;
  const auto present = container.read(combosProvider);
  // A list already loaded is answered at once; the time limit matters only when there is no value
  // yet.
  if (present.hasValue()) co_return *present.value();
  const auto timers = container.read(timerFactoryProvider);
  try {
    auto first = withTimeLimit(container.readFuture(combosProvider), timers, kCombosWait);
    // The await stays inside the try, so a failed load or an expired limit ends in the catch
    // instead of reaching the caller.
    co_return co_await std::move(first);
  } catch (...) {
    // Callers cannot tell a failure from an empty catalog. Adding then tries a refresh, editing
    // reports the combo as unavailable, and copying goes on without a limit check.
    co_return core::List<core::Combo>();
  }
}

// Counts distinct instance ids, not lines: a combo of three components added twice makes six lines
// but two copies. Lines without an instance id are not counted.
int64_t TerminalComboController::_comboCopies(const CurrentOrderState& state,
                                              const std::string& comboId) {
  std::set<std::string> instances;
  if (state.order) {
    for (const auto& line : state.order->items) {
      if (line.comboId == comboId && line.comboInstanceId) instances.insert(*line.comboInstanceId);
    }
  }
  return static_cast<int64_t>(instances.size());
}

// Asks whether one more copy would go over the limit. With a limit of 2, one copy in the cart
// gives 1 + 1 = 2 and is allowed, two copies give 3 and are refused. A missing, zero or negative
// limit means no limit.
bool TerminalComboController::_comboLimitReached(const core::Combo& combo) const {
  if (!combo.maxPerOrder || *combo.maxPerOrder <= 0) return false;
  return _comboCopies(m_facts._orderState(), combo.id) + 1 > *combo.maxPerOrder;
}

// Meant to be called after _comboLimitReached has said yes, when the limit is known to be set. The
// text takes the limit first and the combo's name second.
QString TerminalComboController::_comboLimitText(const core::Combo& combo) const {
  return m_facts.l10n().text(kLimit).arg(QString::number(combo.maxPerOrder.value_or(0)),
                                         QString::fromStdString(combo.name));
}

// Reads what is loaded and never waits. Before the products are loaded the list is empty, so no
// product counts as available and every component lookup fails.
core::List<core::Product> TerminalComboController::_cachedProducts() const {
  const auto cached = m_container.read(allProductsProvider);
  return cached.hasValue() ? *cached.value() : core::List<core::Product>();
}

QCoro::Task<std::optional<ComboSelection>> TerminalComboController::_openComboModal(
    core::Combo combo, std::optional<std::map<std::string, std::string>> preselected,
    std::optional<QString> confirmLabel) {
  // Availability is a snapshot taken when the dialog opens. The set is shared with the dialog's
  // callback, so it lives as long as the callback does, and later changes to the products do not
  // alter it.
  auto available = std::make_shared<std::set<std::string>>();
  for (const auto& product : _cachedProducts()) {
    if (product.isAvailable) available->insert(product.id);
  }
  // The dialog leaves closing to us: a confirm closes it with the choice.
  auto modal = std::make_shared<QPointer<ComboModal>>();
  *modal = new ComboModal(
      std::move(combo),
      [available](std::string_view id) { return available->contains(std::string(id)); },
      [modal](const ComboSelection& selection) {
        // The callback has to exist before the dialog it closes, so it reaches the dialog through
        // a shared holder that is filled once the dialog is built. A dialog already destroyed
        // reads as null and the confirm does nothing.
        if (modal->isNull()) return;
        // The selection travels as the route's result and comes back out of the showDialog await
        // below.
        if (auto* nav = Navigator::of(modal->data())) nav->pop(QVariant::fromValue(selection));
      },
      std::move(preselected), std::move(confirmLabel), m_terminal.data());
  const DialogOptions options = framedDialogOptions({.name = QStringLiteral("combo")});
  auto showing = showDialog(m_terminal.data(), modal->data(), options);
  const RouteResult result = co_await std::move(showing);
  // Closing without a result, or with one of another type, counts as a cancel. Callers then stop
  // without a message.
  if (!result || !result->canConvert<ComboSelection>()) co_return std::nullopt;
  co_return result->value<ComboSelection>();
}

// --- Applying an instance -------------------------------------------------------

QCoro::Task<bool> TerminalComboController::_applyComboInstance(
    std::string comboId, std::vector<ComboPart> parts, std::optional<std::string> replacing) {
  const LifetimeGuard shown = screenGuard(m_terminal.data());
  // A marked component gets its code before anything is applied; giving up
  // on any prompt adds nothing.
  for (ComboPart& part : parts) {
    if (!part.product.requiresMarking) continue;
    auto asking = m_addFlow.markingFor(part.product, std::nullopt);
    const std::optional<std::optional<std::string>> code = co_await std::move(asking);
    // The outer optional tells whether the prompt was completed, the inner one whether it gave a
    // code. Only an empty outer value stops the combo; a completed prompt without a code goes on
    // and leaves the marking empty.
    if (!shown || !code) co_return false;
    part.options.marking = *code;
  }
  auto& engine = m_container.read(currentOrderProvider.notifier());
  // The state may still hold an error from an earlier action. Keeping the old pointer lets the
  // check after the call tell a new failure from that one.
  const std::shared_ptr<const Failure> before = engine.state().lastError;
  auto adding = engine.addComboInstance(std::move(parts), std::move(replacing));
  const bool added = co_await std::move(adding);
  if (added) co_return true;
  const std::shared_ptr<const Failure> after = m_container.read(currentOrderProvider).lastError;
  // Compares the objects, not their texts, so a repeated failure with the same message still
  // counts as new. Without a new error the cashier sees the general "unavailable" text rather than
  // an unrelated old message.
  const bool fresh = after && after != before;
  logger().warning("combo " + comboId + ": qator rad etildi — " +
                   (fresh ? after->message() : std::string("sababsiz")));
  // The refusal is logged in any case, but shown only while the screen still exists.
  if (shown) {
    m_host.showError(fresh ? QString::fromStdString(after->message())
                           : m_facts.l10n().text(kUnavailable));
  }
  co_return false;
}

// --- The four flows --------------------------------------------------------------

QCoro::Task<> TerminalComboController::_addComboToCart(core::Product product) {
  const LifetimeGuard shown = screenGuard(m_terminal.data());
  auto reading = _combosForSale();
  core::List<core::Combo> combos = co_await std::move(reading);
  if (!shown) co_return;
  logger().info("bosildi " + product.id + ": katalogda " + std::to_string(combos.size()) +
                " combo, " + std::to_string(_cachedProducts().size()) + " mahsulot");

  std::optional<core::Combo> combo;
  if (const auto* found = comboById(combos, product.id)) combo = *found;
  // The list at hand may be empty after a timeout or lack this combo, so the repository is asked
  // once more before giving up. A missing repository or a failed refresh leaves the combo unset,
  // which the next check reports.
  if (!combo) {
    if (const auto menu = m_container.read(menuRepositoryProvider)) {
      auto refreshing = menu->refreshCombos();
      const auto refreshed = co_await std::move(refreshing);
      if (!shown) co_return;
      if (refreshed) {
        if (const auto* found = comboById(refreshed.value(), product.id)) combo = *found;
      }
    }
  }
  if (!combo || combo->slots.empty()) {
    logger().warning("combo " + product.id + ": katalogda yo'q yoki slotsiz — savatga qo'shilmadi");
    m_host.showError(m_facts.l10n().text(kUnavailable));
    co_return;
  }
  if (_comboLimitReached(*combo)) {
    logger().info("combo " + combo->id + ": limit " +
                  std::to_string(combo->maxPerOrder.value_or(0)) + " to'ldi");
    m_host.showError(_comboLimitText(*combo));
    co_return;
  }
  std::set<std::string> available;
  for (const auto& cached : _cachedProducts()) {
    if (cached.isAvailable) available.insert(cached.id);
  }
  // Tested before the dialog opens, so the cashier is told which slot cannot be filled instead of
  // being asked to choose for a combo that cannot be sold.
  const auto empty = core::unavailableSlotName(
      *combo, [&](std::string_view id) { return available.contains(std::string(id)); });
  if (empty) {
    logger().warning("combo " + combo->id + ": \"" + *empty + "\" sloti bo'sh (stop-list)");
    m_host.showError(m_facts.l10n().text(kSlotEmpty).arg(QString::fromStdString(*empty)));
    co_return;
  }

  ComboSelection selection;
  // The dialog is shown only when some slot offers a substitution; otherwise the default options
  // are taken without asking.
  if (core::hasSubstitutableSlot(*combo)) {
    auto choosing = _openComboModal(*combo, std::nullopt, std::nullopt);
    const std::optional<ComboSelection> chosen = co_await std::move(choosing);
    if (!shown) co_return;
    if (!chosen) {
      logger().info("combo " + combo->id + ": modal natijasiz yopildi (bekor)");
      co_return;
    }
    logger().info("combo " + combo->id + ": " + std::to_string(chosen->size()) + " slot tanlandi");
    selection = *chosen;
  } else {
    for (const auto& slot : combo->slots) {
      // A slot without a default option gets no entry, and specsOf below then reports the combo as
      // incomplete.
      if (const auto option = core::defaultOptionOf(slot)) selection[slot.id] = *option;
    }
  }
  const auto specs = specsOf(*combo, selection);
  if (!specs) {
    m_host.showError(m_facts.l10n().text(kIncomplete));
    co_return;
  }

  // The order is ensured only after the choice is complete, so cancelling the dialog does not
  // reach this step.
  auto ensuring = m_addFlow._ensureOrder();
  const bool ordered = co_await std::move(ensuring);
  if (!ordered || !shown) co_return;

  // One id shared by all parts ties the lines into a single instance. _comboCopies counts by it,
  // and editing, copying and removing find the lines through it.
  const std::string instanceId = core::newUuidV4();
  core::List<core::ComboLine> priced;
  try {
    // Shares the combo price out over the components. A throw here means no valid split, and the
    // combo is dropped before any part is built.
    priced = core::allocateCombo(*specs, combo->comboPrice);
  } catch (const std::exception&) {
    m_host.showError(m_facts.l10n().text(kUnavailable));
    co_return;
  }
  // Read once, so all components get the same takeaway flag even though the loop asks for the
  // guest anew for each part.
  const bool takeaway = m_host.takeawayTab();
  // A local copy that must outlive the loop, because productById returns pointers into it.
  const core::List<core::Product> products = _cachedProducts();
  std::vector<ComboPart> parts;
  for (const core::ComboLine& line : priced) {
    const core::Product* component = productById(products, line.productId);
    if (!component) {
      logger().warning("combo " + combo->id + ": komponent " + line.productId + " katalogda yo'q");
      m_host.showError(m_facts.l10n().text(kUnavailable));
      co_return;
    }
    // Takeaway parts belong to no guest. The price charged is the combo's share, while the list
    // price keeps the product's own price beside it.
    parts.push_back({.guestNo = takeaway ? std::nullopt : m_host.activeGuest(),
                     .product = *component,
                     .options = {.quantity = line.quantity,
                                 .variantId = line.variantId,
                                 .weight = line.weight,
                                 .takeaway = takeaway,
                                 .unitPriceOverride = line.unitPrice,
                                 .listPrice = component->price,
                                 .comboId = combo->id,
                                 .comboInstanceId = instanceId,
                                 .comboName = combo->name,
                                 .comboSlotId = line.slotId}});
  }
  auto applying = _applyComboInstance(combo->id, std::move(parts), std::nullopt);
  if (co_await std::move(applying)) logger().info("combo " + combo->id + ": savatga qo'shildi");
}

// Rebuilds the instance under its old id. Since it replaces a copy instead of adding one, the
// combo limit is not checked. An id without lines in the order ends the flow silently.
QCoro::Task<> TerminalComboController::_editComboInstance(std::string comboInstanceId) {
  const LifetimeGuard shown = screenGuard(m_terminal.data());
  const CurrentOrderState state = m_facts._orderState();
  const std::vector<core::OrderItem> lines = linesOf(state, comboInstanceId);
  if (lines.empty()) co_return;
  for (const auto& line : lines) {
    // One line already sent is enough to refuse the edit, because the replacement covers the
    // instance as a whole.
    if (isItemSent(line, state.dispatchedItemIds)) {
      m_host.showError(m_facts.l10n().text(kSentCombo));
      co_return;
    }
  }
  auto reading = _combosForSale();
  const core::List<core::Combo> combos = co_await std::move(reading);
  if (!shown) co_return;
  const core::Combo* found = comboById(combos, lines.front().comboId.value_or(std::string()));
  if (!found || found->slots.empty()) {
    m_host.showError(m_facts.l10n().text(kUnavailable));
    co_return;
  }
  const core::Combo combo = *found;

  // Maps slot id to option id as recovered from the cart, to preselect the dialog and to detect an
  // unchanged choice.
  std::map<std::string, std::string> present;
  for (const auto& slot : combo.slots) {
    const auto line = std::find_if(lines.begin(), lines.end(),
                                   [&](const auto& l) { return l.comboSlotId == slot.id; });
    if (line == lines.end()) continue;
    for (const auto& option : slot.options) {
      // Product and variant must both match, since two options of a slot may differ only in the
      // variant. If the option is no longer offered, the slot gets no entry and opens without a
      // preselection.
      if (option.productId == line->productId && option.variantId == line->variantId) {
        present[slot.id] = option.id;
        break;
      }
    }
  }
  auto choosing = _openComboModal(combo, present, m_facts.l10n().text(kEditTitle));
  const std::optional<ComboSelection> chosen = co_await std::move(choosing);
  if (!chosen || !shown) co_return;
  // The size check matters when a slot could not be recovered: with two slots chosen and only one
  // in the map, each known entry may match and yet the choice is new, so the edit goes on.
  const bool same = chosen->size() == present.size() &&
                    std::all_of(present.begin(), present.end(), [&](const auto& entry) {
                      const auto answer = chosen->find(entry.first);
                      return answer != chosen->end() && answer->second.id == entry.second;
                    });
  if (same) {
    m_host.showError(m_facts.l10n().text(kNothingChanged));
    co_return;
  }
  const auto specs = specsOf(combo, *chosen);
  if (!specs) {
    m_host.showError(m_facts.l10n().text(kIncomplete));
    co_return;
  }
  core::List<core::ComboLine> priced;
  try {
    // Priced anew from the combo's present price and not from the old lines, so an edit can change
    // the total even for components that stay the same.
    priced = core::allocateCombo(*specs, combo.comboPrice);
  } catch (const std::exception&) {
    m_host.showError(m_facts.l10n().text(kUnavailable));
    co_return;
  }
  const core::List<core::Product> products = _cachedProducts();
  // Guest and takeaway come from the instance's first line, so an edit keeps them whatever guest
  // or tab is active on the screen now.
  const core::OrderItem& first = lines.front();
  std::vector<ComboPart> parts;
  for (const core::ComboLine& line : priced) {
    const core::Product* component = productById(products, line.productId);
    if (!component) {
      logger().warning("combo tahriri " + combo.id + ": komponent " + line.productId + " yo'q");
      m_host.showError(m_facts.l10n().text(kUnavailable));
      co_return;
    }
    parts.push_back({.guestNo = first.guestNo,
                     .product = *component,
                     .options = {.quantity = line.quantity,
                                 .variantId = line.variantId,
                                 .weight = line.weight,
                                 .takeaway = first.takeaway,
                                 .unitPriceOverride = line.unitPrice,
                                 .listPrice = component->price,
                                 .comboId = combo.id,
                                 .comboInstanceId = comboInstanceId,
                                 .comboName = combo.name,
                                 .comboSlotId = line.slotId}});
  }
  // Passing the old id as the one to replace makes the engine swap the lines in the same edit that
  // adds the new ones. Marked components are asked for their codes again, including those that did
  // not change.
  auto applying = _applyComboInstance(combo.id, std::move(parts), comboInstanceId);
  if (co_await std::move(applying)) {
    logger().info("combo " + combo.id + ": nusxa " + comboInstanceId + " tahrirlandi");
  }
}

// Builds the copy from the cart lines and not from the slots, so it repeats the choices and prices
// of the original without a dialog. The catalog serves only for the limit and for the product
// records.
QCoro::Task<> TerminalComboController::_addComboCopy(std::string comboInstanceId) {
  const LifetimeGuard shown = screenGuard(m_terminal.data());
  const std::vector<core::OrderItem> lines = linesOf(m_facts._orderState(), comboInstanceId);
  if (lines.empty()) co_return;
  auto reading = _combosForSale();
  const core::List<core::Combo> combos = co_await std::move(reading);
  if (!shown) co_return;
  const std::string comboId = lines.front().comboId.value_or(std::string());
  // A combo missing from the list is copied without the limit.
  if (const core::Combo* combo = comboById(combos, comboId); combo && _comboLimitReached(*combo)) {
    m_host.showError(_comboLimitText(*combo));
    co_return;
  }
  // A fresh id makes the copy an instance of its own, counted by the limit and edited apart from
  // the original.
  const std::string instanceId = core::newUuidV4();
  const core::List<core::Product> products = _cachedProducts();
  std::vector<ComboPart> parts;
  for (const core::OrderItem& line : lines) {
    const core::Product* component = productById(products, line.productId);
    if (!component) {
      logger().warning("combo nusxasi: " + line.productId + " katalogda yo'q — to'xtatildi");
      m_host.showError(m_facts.l10n().text(kUnavailable));
      co_return;
    }
    // A weighed component repeats its weight and its share of the price, so
    // that both copies total the same.
    const bool weighed = line.weight && *line.weight > 0;
    // For a weighed line with a total of 12000, of which 2000 are modifiers, the override is
    // 10000; other lines carry over their unit price along with their quantity. No marking code is
    // passed on, so _applyComboInstance asks for a new one where the product requires it.
    parts.push_back(
        {.guestNo = line.guestNo,
         .product = *component,
         .options = {
             .quantity = line.quantity,
             .variantId = line.variantId,
             .weight = weighed ? line.weight : std::nullopt,
             .takeaway = line.takeaway,
             .unitPriceOverride = weighed ? line.totalPrice - line.modifiersTotal : line.unitPrice,
             .listPrice = line.listPrice,
             .comboId = line.comboId,
             .comboInstanceId = instanceId,
             .comboName = line.comboName,
             .comboSlotId = line.comboSlotId}});
  }
  auto applying = _applyComboInstance(comboId, std::move(parts), std::nullopt);
  co_await std::move(applying);
}

QCoro::Task<> TerminalComboController::_removeComboInstance(std::string comboInstanceId) {
  // The position in this list is what removeLine receives, so it has to be the same list and order
  // the host works with. It is read right before the call, with no wait between.
  const auto lines = m_facts._cartItems(m_facts._orderState());
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].comboInstanceId == comboInstanceId) {
      auto removing = m_host.removeLine(i);
      co_await std::move(removing);
      // Stops after the first match: one line stands for the instance, and the remaining positions
      // come from a list taken before the removal.
      co_return;
    }
  }
}

}  // namespace cashier
