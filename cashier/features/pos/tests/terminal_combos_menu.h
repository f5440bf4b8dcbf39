#pragma once

// The menu of the combo tests: its products and combos, and the two feeds
// that hand them to the terminal's container in place of the menu's streams.
// Apart from the terminal's fixture, so that neither compiles the other.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace core {
struct Combo;
struct ComboSlot;
struct ComboSlotOption;
struct Product;
}  // namespace core

namespace cashier {

class Override;
class ProviderContainer;

core::Product productOf(std::string id, double price, bool available = true);

core::ComboSlotOption optionOf(std::string id, std::string productId, bool isDefault = false,
                               double priceDelta = 0);

core::ComboSlot slotOf(std::string id, std::string name, double share,
                       std::vector<core::ComboSlotOption> options,
                       std::optional<double> weight = std::nullopt);

// "Lunch" at 50 000: a main of plov or manti (plov by default), and a drink.
core::Combo lunch(std::optional<int64_t> maxPerOrder = std::nullopt);

// One option per slot, a weighed one among them.
core::Combo grill();

core::Product comboProduct(const core::Combo& combo);

class ComboMenuFeeds {
 public:
  ComboMenuFeeds();
  ~ComboMenuFeeds();

  /// The menu's streams as these feeds.
  std::vector<Override> overrides();
  /// Listens to the menu in `container` and feeds it `products` and `combos`.
  void serve(ProviderContainer& container, const std::vector<core::Product>& products,
             const std::vector<core::Combo>& combos);
  /// Lets go of the listens.
  void release();

 private:
  struct Feeds;
  std::unique_ptr<Feeds> m_feeds;
};

}  // namespace cashier
