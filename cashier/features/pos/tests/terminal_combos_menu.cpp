/*
 * Builds the menu records the combo tests sell and feeds them to a provider container through two
 * stream controllers. Options nest into slots and slots into a combo, and comboProduct() turns a
 * combo into the menu product that carries the same id. The container takes overrides() first;
 * serve() then listens and pushes both lists, and release() drops the listens. The overrides
 * capture this object, so it has to outlive a container that still reads through them.
 */
#include "cashier/features/pos/tests/terminal_combos_menu.h"

#include "cashier/core/providers/provider_container.h"
#include "cashier/core/providers/stream_controller.h"
#include "cashier/features/pos/providers/menu_providers.h"
#include "core/models/combo.h"
#include "core/models/product.h"

#undef slots

namespace cashier {

core::Product productOf(std::string id, double price, bool available) {
  core::Product product;
  product.id = std::move(id);
  // Reads product.id because the parameter was moved from just above: "plov" gives "Taom plov".
  product.name = "Taom " + product.id;
  product.price = price;
  product.isAvailable = available;
  product.categoryId = "c1";
  return product;
}

core::ComboSlotOption optionOf(std::string id, std::string productId, bool isDefault,
                               double priceDelta) {
  core::ComboSlotOption option;
  option.id = std::move(id);
  option.productId = std::move(productId);
  option.productName = "Taom " + option.productId;
  option.isDefault = isDefault;
  option.priceDelta = priceDelta;
  return option;
}

core::ComboSlot slotOf(std::string id, std::string name, double share,
                       std::vector<core::ComboSlotOption> options, std::optional<double> weight) {
  core::ComboSlot slot;
  slot.id = std::move(id);
  slot.name = std::move(name);
  slot.sharePercent = share;
  slot.weight = weight;
  slot.options = core::List<core::ComboSlotOption>(std::move(options));
  return slot;
}

core::Combo lunch(std::optional<int64_t> maxPerOrder) {
  core::Combo combo;
  combo.id = "k1";
  combo.name = "Lunch";
  combo.categoryId = "c1";
  combo.comboPrice = 50000;
  combo.maxPerOrder = maxPerOrder;
  // The shares add up to 100: of 50000 the main takes 35000 and the drink 15000.
  combo.slots = core::List<core::ComboSlot>(
      {slotOf("s1", "Main", 70, {optionOf("o-plov", "plov", true), optionOf("o-manti", "manti")}),
       slotOf("s2", "Drink", 30, {optionOf("o-tea", "tea", true)})});
  return combo;
}

core::Combo grill() {
  core::Combo combo;
  combo.id = "k2";
  combo.name = "Grill";
  combo.categoryId = "c1";
  combo.comboPrice = 90000;
  combo.slots = core::List<core::ComboSlot>(
      {slotOf("g1", "Meat", 80, {optionOf("o-kebab", "kebab", true)}, 0.3),
       slotOf("g2", "Bread", 20, {optionOf("o-bread", "bread", true)})});
  return combo;
}

core::Product comboProduct(const core::Combo& combo) {
  core::Product product = productOf(combo.id, combo.comboPrice);
  // productOf() has named it after the id, "Taom k1", so the combo's own name replaces that.
  product.name = combo.name;
  product.productType = core::ProductType::combo;
  return product;
}

// Members die in reverse order, so the listens in `keep` go before the controllers they depend on.
struct ComboMenuFeeds::Feeds {
  StreamController<core::List<core::Product>> products;
  StreamController<core::List<core::Combo>> combos;
  std::vector<ProviderSubscription> keep;
};

ComboMenuFeeds::ComboMenuFeeds() : m_feeds(std::make_unique<Feeds>()) {}

// Defined here, where Feeds is complete, because unique_ptr cannot delete an incomplete type.
ComboMenuFeeds::~ComboMenuFeeds() = default;

std::vector<Override> ComboMenuFeeds::overrides() {
  return {allProductsProvider.overrideWith([this](Ref&) { return m_feeds->products.stream(); }),
          combosProvider.overrideWith([this](Ref&) { return m_feeds->combos.stream(); })};
}

void ComboMenuFeeds::serve(ProviderContainer& container, const std::vector<core::Product>& products,
                           const std::vector<core::Combo>& combos) {
  // Listening comes before the lists are added, so that both providers are in use when the values
  // arrive. The callbacks are empty since holding the subscription is the point. A second call
  // adds two more listens to `keep`.
  m_feeds->keep.push_back(container.listen(allProductsProvider, [](const auto&, const auto&) {}));
  m_feeds->keep.push_back(container.listen(combosProvider, [](const auto&, const auto&) {}));
  m_feeds->products.add(core::List<core::Product>(products));
  m_feeds->combos.add(core::List<core::Combo>(combos));
}

void ComboMenuFeeds::release() {
  m_feeds->keep.clear();
}

}  // namespace cashier
