#pragma once

// The cached menu that the combo tests hand to the terminal's container: two
// feeds in place of the menu's streams, and the listens that keep them read.
// Apart from the terminal's fixture, so that neither compiles the other.

#include <memory>
#include <vector>

namespace core {
struct Combo;
struct Product;
}  // namespace core

namespace cashier {

class Override;
class ProviderContainer;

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
