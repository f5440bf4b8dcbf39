// First: the menu records, before any Qt header eats the "slots" of a combo.
#include "core/models/combo.h"

#include "cashier/features/pos/presentation/terminal_add_flow.h"

#include <cmath>

#include "cashier/core/async/lifetime_guard.h"
#include "cashier/core/domain/employee_names.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/ui/screen_guard.h"
#include "cashier/features/auth/providers/auth_providers.h"
#include "cashier/features/floor_plan/data/floor_plan_repository.h"
#include "cashier/features/floor_plan/providers/floor_plan_repository_provider.h"
#include "cashier/features/pos/data/markings_repository.h"
#include "cashier/features/pos/data/menu_repository.h"
#include "cashier/features/pos/domain/bill_labels.h"
#include "cashier/features/pos/domain/can_edit_order.h"
#include "cashier/features/pos/domain/order_markings.h"
#include "cashier/features/pos/providers/active_orders_provider.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "cashier/features/pos/providers/markings_repository_provider.h"
#include "cashier/features/pos/providers/menu_providers.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/pos/add_flow_texts.h"
#include "cashier/l10n/pos/terminal_flow_texts.h"
#include "core/utils/charges.h"

namespace cashier {

using namespace add_flow_text;

namespace {

constexpr std::chrono::seconds kVariantNoticeDuration{6};

constexpr const char* kNoteNotSaved = "Eslatma saqlanmadi";
constexpr const char* kMarkingInCart = "Bu markirovka kodi savatda allaqachon bor";
constexpr const char* kMarkingSold = "Bu markirovka kodi allaqachon sotilgan";
constexpr const char* kMarkingOpened = "Bu idish allaqachon ochilgan";

// One of the four marks is enough: a product of another type that has just a minimum weight is
// weighed too.
bool isWeighed(const core::Product& p) {
  return p.productType == core::ProductType::weighted || p.pricePerKg || p.minWeight || p.maxWeight;
}
bool hasEmbeddedVariants(const core::Product& p) {
  return p.variants && !p.variants->empty();
}
bool hasModifiers(const core::Product& p) {
  return p.modifiers && !p.modifiers->empty();
}
// Folds missing, empty and whitespace-only text into nullopt, so callers need a single test. Other
// text comes back trimmed: " 0104 " becomes "0104".
std::optional<std::string> nonBlank(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const QString trimmed = QString::fromStdString(*text).trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed.toStdString();
}

}  // namespace

// The container and the host are kept by reference and must outlive this object. The terminal is
// held in a QPointer, which turns null once the widget is destroyed.
TerminalAddFlow::TerminalAddFlow(ProviderContainer& container, QWidget* terminal,
                                 TerminalAddHost& host, TerminalInputs inputs)
    : m_container(container), m_terminal(terminal), m_host(host), m_inputs(std::move(inputs)) {}

QString TerminalAddFlow::text(const LocalizedText& localized) const {
  return m_container.read(appLocalizationsProvider)->text(localized);
}

// The engine reports a refusal as a plain false and leaves the reason in its state, so this is
// read right after the failed call. An error with an empty message counts as none and gives the
// fallback.
QString TerminalAddFlow::lastErrorOr(const QString& fallback) const {
  const auto error = m_container.read(currentOrderProvider).lastError;
  if (error && !error->message().empty()) return QString::fromStdString(error->message());
  return fallback;
}

void TerminalAddFlow::showError(const QString& message,
                                std::optional<std::chrono::milliseconds> duration) {
  m_host.showErrorSnack(message, duration);
}

// The takeaway tab wins over the guest: with guest 2 active and that tab chosen the line gets no
// guest and takeaway set.
TerminalAddFlow::Placement TerminalAddFlow::placement() const {
  if (m_host.takeawayTab()) return {std::nullopt, true};
  return {m_host.activeGuest(), false};
}

// An existing order's own type wins; the type the terminal was opened with counts just until there
// is one.
core::OrderType TerminalAddFlow::_orderType() const {
  const auto order = m_container.read(currentOrderProvider).order;
  return order ? order->orderType : m_inputs.orderType;
}

// The order's lines are searched before the product list, so a product already ordered keeps the
// name stored on its line. The list is used only if it already has a value; nothing is awaited
// here.
std::optional<QString> TerminalAddFlow::_productNameById(const QString& productId) const {
  const std::string id = productId.toStdString();
  if (const auto order = m_container.read(currentOrderProvider).order) {
    for (const core::OrderItem& line : order->items) {
      if (line.productId == id) return QString::fromStdString(line.productName);
    }
  }
  const auto cached = m_container.read(allProductsProvider);
  if (cached.hasValue()) {
    for (const core::Product& product : *cached.value()) {
      if (product.id == id) return QString::fromStdString(product.name);
    }
  }
  return std::nullopt;
}

// The order of the tests decides the path, since one product can match several: combo, weighed,
// embedded variants, variants to fetch, modifiers, plain. Parameters are taken by value because a
// coroutine's frame must own what it uses after a wait.
QCoro::Task<> TerminalAddFlow::_addToCart(core::Product product, std::optional<std::string> marking,
                                          std::optional<double> scannedWeight) {
  const LifetimeGuard shown = screenGuard(m_terminal);
  if (!shown) co_return;
  const auto state = m_container.read(currentOrderProvider);
  if (state.order) {
    const std::optional<core::User> user = m_inputs.user;
    // Editing rights are checked before any dialog opens, and just for an existing order; with no
    // order yet there is no waiter to compare with. If the employees are not loaded, the notice
    // appears with a blank name.
    if (!canEditOrder(user, state.order->waiterId)) {
      const auto employees = m_container.read(employeesProvider).valueOr({});
      const std::string owner = employeeNameFor(state.order->waiterId, employees).value_or("");
      showError(text(kViewOnly).arg(QString::fromStdString(owner)));
      co_return;
    }
  }
  // Tested first, so a combo that also has variants, modifiers or a weight goes whole to the combo
  // add.
  if (product.productType == core::ProductType::combo) {
    m_host.addCombo(product);
    co_return;
  }
  if (isWeighed(product)) {
    // A weight that came with the scan skips the dialog; there is no typed amount to pass on in
    // that case.
    if (scannedWeight) {
      co_await _addWeightedToCart(product, *scannedWeight, std::nullopt, marking);
    } else {
      co_await _showWeightedModal(product, marking);
    }
    co_return;
  }
  // Variants carried by the product are used whatever its type, without a fetch. Modifiers are not
  // tested here, because the variant path asks for them after the choice.
  if (hasEmbeddedVariants(product)) {
    co_await _showVariantModal(product, marking);
    co_return;
  }
  if (product.productType == core::ProductType::variant) {
    const VariantLookup lookup = co_await _resolveVariants(product);
    if (!shown) co_return;
    const QString name = QString::fromStdString(product.name);
    switch (lookup.outcome) {
      case VariantLookupOutcome::found: {
        // The fetched list is put on a copy, so the dialog finds it in the same place as embedded
        // variants.
        core::Product withVariants = product;
        withVariants.variants = lookup.variants;
        co_await _showVariantModal(withVariants, marking);
        break;
      }
      case VariantLookupOutcome::noServer:
        showError(text(kVariantsNoServer).arg(name), kVariantNoticeDuration);
        break;
      case VariantLookupOutcome::fetchFailed:
        showError(text(kVariantsFetchFailed).arg(name), kVariantNoticeDuration);
        break;
      case VariantLookupOutcome::none:
        showError(text(kVariantsNone).arg(name), kVariantNoticeDuration);
        break;
    }
    co_return;
  }
  if (hasModifiers(product)) {
    co_await _showModifierModal(product, std::nullopt, marking);
    co_return;
  }
  co_await orderedLine(product, marking, AddItemOptions{}, text(kAddFailed));
}

// The two layers of optional mean different things: an empty outer one stops the add, while a
// filled outer one with an empty inner one adds the line without a code.
QCoro::Task<std::optional<std::optional<std::string>>> TerminalAddFlow::markingFor(
    core::Product product, std::optional<std::string> marking) {
  using Answer = std::optional<std::optional<std::string>>;
  // An unmarked product passes its marking through as it came, neither trimmed nor checked. The
  // explicit `Answer` makes an empty marking mean "go on" and not "stop".
  if (!product.requiresMarking) co_return Answer(marking);
  const LifetimeGuard shown = screenGuard(m_terminal);
  std::optional<std::string> code = nonBlank(marking);
  if (!code) {
    // The prompt opens only if no usable code came with the product. A blank answer ends the add
    // just as a dismissed prompt does, with no notice.
    const std::optional<std::string> typed = co_await m_host.promptMarkingScan(product);
    if (!shown) co_return std::nullopt;
    code = nonBlank(typed);
    if (!code) co_return std::nullopt;
  }
  // The cart is compared before the repository is asked, as this needs no wait.
  if (cartHasMarking(m_container.read(currentOrderProvider).order, *code)) {
    showError(QString::fromUtf8(kMarkingInCart));
    co_return std::nullopt;
  }
  // With no repository the cart comparison is the last check. Otherwise the two results handled
  // below refuse the code, and every other result lets it through.
  if (const auto markings = m_container.read(markingsRepositoryProvider)) {
    const MarkingCheck check = co_await markings->check(*code);
    if (!shown) co_return std::nullopt;
    if (check == MarkingCheck::alreadySold) {
      showError(QString::fromUtf8(kMarkingSold));
      co_return std::nullopt;
    }
    if (check == MarkingCheck::opened) {
      showError(QString::fromUtf8(kMarkingOpened));
      co_return std::nullopt;
    }
  }
  co_return Answer(code);
}

// The order comes before the marking prompt, so nobody scans a code for an order that can't be
// created. A failed creation has already shown its own notice, hence the silent return.
QCoro::Task<> TerminalAddFlow::orderedLine(core::Product product,
                                           std::optional<std::string> marking,
                                           AddItemOptions options, QString fallback) {
  const LifetimeGuard shown = screenGuard(m_terminal);
  const bool ordered = co_await _ensureOrder();
  if (!shown || !ordered) co_return;
  co_await markedLine(std::move(product), std::move(marking), std::move(options),
                      std::move(fallback));
}

QCoro::Task<> TerminalAddFlow::markedLine(core::Product product, std::optional<std::string> marking,
                                          AddItemOptions options, QString fallback) {
  const LifetimeGuard shown = screenGuard(m_terminal);
  const auto code = co_await markingFor(product, std::move(marking));
  if (!shown || !code) co_return;
  // This is the inner optional, which may still be empty for a product that needs no marking.
  options.marking = *code;
  // Read after the marking prompt, so the line lands on the tab and guest chosen at the moment it
  // is added.
  const Placement where = placement();
  options.takeaway = where.takeaway;
  auto& engine = m_container.read(currentOrderProvider.notifier());
  // The task is made in its own statement and awaited in the next, the same split the dialog host
  // keeps because of how g++ 12 treats aggregates made inside a co_await.
  auto adding = engine.addItem(where.guest, std::move(product), std::move(options));
  const bool added = co_await std::move(adding);
  if (added || !shown) co_return;
  showError(lastErrorOr(fallback));
}

// Two quick taps on products both arrive here before an order exists; the guard lets the second
// wait for the first creation, where a direct call to `ensureOrderInternal` could create two
// orders.
QCoro::Task<bool> TerminalAddFlow::_ensureOrder() {
  const LifetimeGuard shown = screenGuard(m_terminal);
  auto running = m_ensureOrderGuard.run([this] { return ensureOrderInternal(); });
  const bool ok = co_await std::move(running);
  // If the terminal went away meanwhile the answer is false even when the order was created, so
  // callers add nothing more.
  co_return ok&& shown;
}

QCoro::Task<bool> TerminalAddFlow::ensureOrderInternal() {
  const LifetimeGuard shown = screenGuard(m_terminal);
  // An existing order is kept, but a note still pending is sent again. This is how a note that
  // failed to save gets another try with the next product.
  if (m_container.read(currentOrderProvider).order) {
    co_await _flushPendingOrderNote();
    co_return true;
  }
  // Only a dine-in order at a table gets a bill label, derived from the bills that table already
  // has.
  std::optional<std::string> label;
  if (m_inputs.tableId && _orderType() == core::OrderType::dineIn) {
    label = nextBillLabel(m_container.read(tableBillsProvider(*m_inputs.tableId)));
  }
  NewOrderDetails details;
  if (m_inputs.reservation) {
    details.reservationId = m_inputs.reservation->id;
    details.customerName = m_inputs.reservation->customerName;
    details.customerPhone = m_inputs.reservation->customerPhone;
  }
  // This copy lives in the coroutine's frame, so the table and guests used after the waits are the
  // ones the order was created with.
  const TerminalInputs inputs = m_inputs;
  auto& engine = m_container.read(currentOrderProvider.notifier());
  auto creating = engine.createOrder(_orderType(), inputs.tableId, inputs.guests, label, details);
  const bool created = co_await std::move(creating);
  // With the terminal gone the result is returned without a notice, and the note and table steps
  // are skipped.
  if (!shown) co_return created;
  if (!created) {
    showError(lastErrorOr(text(kCreateFailed)));
    co_return false;
  }
  co_await _flushPendingOrderNote();
  if (!shown) co_return true;
  // The order is read again after the waits, since its id exists only now. Without a table, an
  // order id or a floor plan repository the table's status is left alone.
  const auto order = m_container.read(currentOrderProvider).order;
  const auto floorPlan = m_container.read(floorPlanRepositoryProvider);
  if (inputs.tableId && order && !order->id.empty() && _tableGetsOccupied() && floorPlan) {
    TableStatusChange change;
    change.currentOrderId = order->id;
    change.currentGuests = inputs.guests;
    auto patching =
        floorPlan->patchTableStatus(core::TableStatus::occupied, *inputs.tableId, change);
    const auto patched = co_await std::move(patching);
    // A table that could not be marked occupied costs a notice, not the order: the result stays
    // true and the product is still added.
    if (!patched && shown) {
      showError(text(kTableStatus).arg(QString::fromStdString(patched.failure().message())));
    }
  }
  co_return true;
}

// The host's note is cleared only after the engine took it. On failure it stays pending, and the
// caller goes on regardless, as nothing is returned.
QCoro::Task<> TerminalAddFlow::_flushPendingOrderNote() {
  const std::optional<std::string> note = m_host.pendingOrderNote();
  if (!note) co_return;
  const LifetimeGuard shown = screenGuard(m_terminal);
  auto& engine = m_container.read(currentOrderProvider.notifier());
  auto sending = engine.setOrderNote(*note);
  const bool sent = co_await std::move(sending);
  if (!shown) co_return;
  if (sent) {
    m_host.clearPendingOrderNote();
  } else {
    showError(lastErrorOr(QString::fromUtf8(kNoteNotSaved)));
  }
}

// Tells apart no repository, a failed fetch and an empty list, so that the caller can word each
// notice. After the wait it uses nothing but its own locals, which is why the check for the
// terminal is left to the caller.
QCoro::Task<TerminalAddFlow::VariantLookup> TerminalAddFlow::_resolveVariants(
    core::Product product) {
  const auto menu = m_container.read(menuRepositoryProvider);
  if (!menu) co_return VariantLookup{VariantLookupOutcome::noServer, {}};
  auto fetching = menu->fetchVariants(product.id);
  const auto variants = co_await std::move(fetching);
  if (!variants) co_return VariantLookup{VariantLookupOutcome::fetchFailed, {}};
  if (variants.value().empty()) co_return VariantLookup{VariantLookupOutcome::none, {}};
  co_return VariantLookup{VariantLookupOutcome::found, variants.value()};
}

QCoro::Task<> TerminalAddFlow::_showVariantModal(core::Product product,
                                                 std::optional<std::string> marking) {
  const LifetimeGuard shown = screenGuard(m_terminal);
  const std::optional<core::ProductVariant> variant = co_await m_host.chooseVariant(product);
  if (!shown || !variant) co_return;
  // The chosen variant makes the order, before any modifier is asked for.
  const bool ordered = co_await _ensureOrder();
  if (!shown || !ordered) co_return;
  if (hasModifiers(product)) {
    // The modifier path ends in `orderedLine`, which ensures the order a second time; it then
    // finds the one made above and creates nothing.
    co_await _showModifierModal(product, variant, marking);
    co_return;
  }
  AddItemOptions options;
  options.variantId = variant->id;
  options.variantName = variant->name;
  options.variantPrice = variant->price;
  // Goes straight to `markedLine`, because the order was ensured above.
  co_await markedLine(product, marking, options, text(kAddFailed));
}

QCoro::Task<> TerminalAddFlow::_showModifierModal(core::Product product,
                                                  std::optional<core::ProductVariant> variant,
                                                  std::optional<std::string> marking) {
  const LifetimeGuard shown = screenGuard(m_terminal);
  // The dialog's total starts from what the line will cost: the variant's
  // price once one was chosen.
  core::Product priced = product;
  // Only the dialog sees this price. With a product at 30000 and a variant at 42000 the total
  // starts from 42000, while the line is added with the unchanged product and 42000 as
  // `variantPrice`.
  if (variant) priced.price = variant->price;
  auto choosing = m_host.chooseModifiers(std::move(priced));
  const auto modifiers = co_await std::move(choosing);
  // An empty list is a real answer and adds the line without modifiers; just a dismissed dialog
  // stops here.
  if (!shown || !modifiers) co_return;
  AddItemOptions options;
  options.modifiers = *modifiers;
  if (variant) {
    options.variantId = variant->id;
    options.variantName = variant->name;
    options.variantPrice = variant->price;
  }
  co_await orderedLine(product, marking, options, text(kAddWithModifierFailed));
}

QCoro::Task<> TerminalAddFlow::_showWeightedModal(core::Product product,
                                                  std::optional<std::string> marking) {
  const LifetimeGuard shown = screenGuard(m_terminal);
  const auto choice = co_await m_host.weigh(product, product.weighLater);
  if (!shown || !choice) co_return;
  // `pieces` decides which answer this is: when it is set, the weight and the typed amount are
  // ignored.
  if (!choice->pieces) {
    co_await _addWeightedToCart(product, choice->weightKg, choice->enteredAmount, marking);
    co_return;
  }
  AddItemOptions options;
  // Three pieces give a line of quantity 3 with no weight, marked as still to be weighed.
  options.quantity = *choice->pieces;
  options.pendingWeigh = true;
  co_await orderedLine(product, marking, options, text(kAddFailed));
}

// Both tests are needed: NaN compared with 0 is false, so the rounding test alone would let it
// pass. A weight of 0.0004 kg is finite but under half a gram, and is refused by the rounding
// test.
QCoro::Task<> TerminalAddFlow::_addWeightedToCart(core::Product product, double weightKg,
                                                  std::optional<double> enteredAmount,
                                                  std::optional<std::string> marking) {
  // A weight of no whole gram would reach the engine as no weight at all and
  // be sold as one piece at the product's price.
  if (!std::isfinite(weightKg) || core::roundWeightKg(weightKg) <= 0) {
    showError(text(kAddFailed));
    co_return;
  }
  AddItemOptions options;
  // The weight goes on as it was given; the rounded value serves the test above and nothing else.
  options.weight = weightKg;
  options.enteredAmount = enteredAmount;
  co_await orderedLine(product, marking, options, text(kAddFailed));
}

}  // namespace cashier
