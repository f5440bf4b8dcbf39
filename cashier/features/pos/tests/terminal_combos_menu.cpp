#include "cashier/features/pos/tests/terminal_combos_menu.h"

#include "cashier/core/providers/provider_container.h"
#include "cashier/core/providers/stream_controller.h"
#include "cashier/features/pos/providers/menu_providers.h"

namespace cashier {

struct ComboMenuFeeds::Feeds {
  StreamController<core::List<core::Product>> products;
  StreamController<core::List<core::Combo>> combos;
  std::vector<ProviderSubscription> keep;
};

ComboMenuFeeds::ComboMenuFeeds() : m_feeds(std::make_unique<Feeds>()) {}

ComboMenuFeeds::~ComboMenuFeeds() = default;

std::vector<Override> ComboMenuFeeds::overrides() {
  return {allProductsProvider.overrideWith([this](Ref&) { return m_feeds->products.stream(); }),
          combosProvider.overrideWith([this](Ref&) { return m_feeds->combos.stream(); })};
}

void ComboMenuFeeds::serve(ProviderContainer& container, const std::vector<core::Product>& products,
                           const std::vector<core::Combo>& combos) {
  m_feeds->keep.push_back(container.listen(allProductsProvider, [](const auto&, const auto&) {}));
  m_feeds->keep.push_back(container.listen(combosProvider, [](const auto&, const auto&) {}));
  m_feeds->products.add(core::List<core::Product>(products));
  m_feeds->combos.add(core::List<core::Combo>(combos));
}

void ComboMenuFeeds::release() {
  m_feeds->keep.clear();
}

}  // namespace cashier
