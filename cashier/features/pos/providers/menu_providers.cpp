/*
 * Offers the menu repository's lists as streams, fetches modifier groups per product and starts
 * menu syncs. Syncs are asked for by a timer, by socket messages and by the refresh of the product
 * stream, and all of them pass through syncIfStillAsked to the one MenuSyncController. Each
 * request carries the guard of the build that made it, so a request left over from an ended build
 * does nothing.
 */
#include "cashier/features/pos/providers/menu_providers.h"

#include <memory>
#include <utility>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/async/later_turn.h"
#include "cashier/core/async/lifetime_guard.h"
#include "cashier/core/db/db_watch_stream.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/providers/stream.h"
#include "cashier/core/time/periodic_sync.h"
#include "cashier/core/ws/ws_providers.h"
#include "cashier/features/pos/application/menu_sync_controller.h"
#include "cashier/features/pos/data/menu_repository.h"

namespace cashier {

namespace {

using ModifierGroups = core::List<core::ModifierGroup>;

// A sync, unless the build that asked for it has ended by then.
QCoro::Task<> syncIfStillAsked(ProviderContainer* container, LifetimeGuard asked) {
  // The guard is tested before container is used, since that pointer is borrowed. A run that has
  // already begun is not stopped by this test.
  if (!asked) co_return;
  co_await container->read(menuSyncProvider.notifier()).run();
}

// The guard is taken by value because this coroutine goes on after its caller has returned.
QCoro::Task<> syncOnLaterTurn(ProviderContainer* container, LifetimeGuard asked) {
  co_await laterTurn();
  co_await syncIfStillAsked(container, std::move(asked));
}

// A list of the repository, or a stream that never yields without one.
template <typename List, typename Watch>
Stream<List> menuList(Ref& ref, Watch watch) {
  // Watched rather than read, so a repository that arrives later builds the list again and
  // replaces the silent stream.
  const auto repository = ref.watch(menuRepositoryProvider);
  if (!repository) return Stream<List>();
  return watch(*repository);
}

}  // namespace

const Provider<std::monostate> menuPeriodicSyncProvider("menuPeriodicSyncProvider", [](Ref& ref) {
  // No timer is started on this path; the watch brings the build back once there is a repository.
  if (!ref.watch(menuRepositoryProvider)) return std::monostate{};
  return runPeriodically(ref, kMenuSyncInterval, [asked = ref.guard()](ProviderContainer& c) {
    spawn(syncOnLaterTurn(&c, asked));
  });
});

const Provider<std::monostate> catalogSyncListenerProvider(
    "catalogSyncListenerProvider", [](Ref& ref) {
      const auto client = ref.watch(wsClientProvider);
      if (!client) return std::monostate{};
      ProviderContainer* container = &ref.container();
      const LifetimeGuard asked = ref.guard();
      auto listening = std::make_shared<StreamSubscription>(
          client->messages()
              .where(detail::typeIsOneOf({"catalog.updated", "stock.updated"}))
              .listen([container, asked](const core::WsMessage&) {
                spawn(syncOnLaterTurn(container, asked));
              }));
      // The callback shares ownership of the subscription, which keeps it alive until disposal.
      // Cancelling there stops a rebuild for a new client from leaving the old client's listener
      // behind.
      ref.onDispose([listening] { listening->cancel(); });
      return std::monostate{};
    });

const StreamProvider<MenuRepository::Categories> categoriesProvider(
    "categoriesProvider", [](Ref& ref) {
      return menuList<MenuRepository::Categories>(
          ref, [](const MenuRepository& repository) { return repository.watchCategories(); });
    });

// The sync is the one refresher of the cached products: a download of its
// own here could end after a newer run and store an older menu.
const StreamProvider<MenuRepository::Products> allProductsProvider(
    "allProductsProvider", [](Ref& ref) {
      // Capturing ref by reference works because menuList calls this lambda before it returns. The
      // inner callback runs later, so it takes the container pointer and the guard by value.
      return menuList<MenuRepository::Products>(ref, [&ref](const MenuRepository& repository) {
        // The refresh already runs on a later turn.
        return refreshedAfterCache(repository.watchAllProducts(),
                                   [container = &ref.container(), asked = ref.guard()] {
                                     spawn(syncIfStillAsked(container, asked));
                                   });
      });
    });

const StreamProvider<MenuRepository::Combos> combosProvider("combosProvider", [](Ref& ref) {
  return menuList<MenuRepository::Combos>(
      ref, [](const MenuRepository& repository) { return repository.watchCombos(); });
});

const FutureProviderFamily<ModifierGroups, std::string> productModifierGroupsProvider(
    "productModifierGroupsProvider",
    [](Ref& ref, const std::string& productId) -> QCoro::Task<ModifierGroups> {
      const auto repository = ref.watch(menuRepositoryProvider);
      if (!repository) co_return ModifierGroups{};
      // Held until the repository changes, or let go after a network failure.
      auto kept = std::make_shared<KeepAliveLink>(ref.keepAlive());
      ref.onDispose([kept] { kept->close(); });
      const auto groups = co_await repository->fetchModifierGroups(std::string(productId));
      if (groups) co_return ModifierGroups(groups.value());
      // Closing the link lets autoDispose drop the member once nothing watches it, so a later read
      // fetches again. Other failures also give an empty list, but leave the link open and the
      // list kept.
      if (groups.failureAs<NetworkFailure>() != nullptr) kept->close();
      co_return ModifierGroups{};
    },
    {.autoDispose = true});

const NotifierProvider<MenuSyncController> menuSyncProvider("menuSyncProvider");

}  // namespace cashier
