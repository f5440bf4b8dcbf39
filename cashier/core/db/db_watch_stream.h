#pragma once

#include <functional>
#include <memory>
#include <utility>

#include <QCoro/QCoroTask>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/async/later_turn.h"
#include "cashier/core/providers/stream.h"
#include "local_db/database/db_future.h"
#include "local_db/database/watch_handle.h"

namespace cashier {

/// A database watch as a Stream: each listener starts the watch with `start`
/// (given the listener a data access object's watch takes), gets its
/// emissions as values and errors, and releases the watch when it cancels.
/// So a StreamProvider carries a watch and lets it go when it is disposed:
///
///     const auto cachedProductsProvider = StreamProvider<Products>(
///         "cachedProductsProvider", [](Ref& ref) {
///           const auto db = watchOpenDatabase(ref);
///           if (!db) return Stream<Products>();
///           return watchStream<Products>([db](auto listener) {
///             return db->productsDao().watchAll(std::move(listener));
///           });
///         }, {.autoDispose = true});
template <typename T, typename Start>
Stream<T> watchStream(Start start) {
  return Stream<T>([start = std::move(start)](StreamHandlers<T> handlers) {
    std::function<void(local_db::Result<T>)> listener =
        [handlers = std::move(handlers)](local_db::Result<T> result) {
          if (result.hasError()) {
            if (handlers.onError) handlers.onError(result.error());
          } else if (handlers.onData) {
            handlers.onData(std::move(result).value());
          }
        };
    auto handle = std::make_shared<local_db::WatchHandle>(start(std::move(listener)));
    return StreamSubscription([handle] { handle->release(); });
  });
}

namespace detail {

// A refresh waiting for its turn; let go, with the client and database it
// holds, as soon as its listener lets go.
struct PendingRefresh {
  std::function<void()> refresh;
};

inline QCoro::Task<> startOnLaterTurn(std::shared_ptr<PendingRefresh> pending) {
  co_await laterTurn();
  if (auto refresh = std::exchange(pending->refresh, nullptr)) refresh();
}

}  // namespace detail

/// `cache`, refreshed once it has been taken in: after its first value or
/// error has reached the first listener, `refresh` runs on a later turn,
/// behind the work that value queued, unless that listener has let go by
/// then. A screen opened from the cache is built before its refresh goes
/// out, and one closed at once sends none. It runs once, however many
/// listen.
template <typename T>
Stream<T> refreshedAfterCache(Stream<T> cache, std::function<void()> refresh) {
  auto asked = std::make_shared<bool>(false);
  return Stream<T>(
      [cache = std::move(cache), refresh = std::move(refresh), asked](StreamHandlers<T> handlers) {
        auto pending = std::make_shared<detail::PendingRefresh>(detail::PendingRefresh{refresh});
        auto shown = [asked, pending] {
          if (*asked) return;
          *asked = true;
          spawn(detail::startOnLaterTurn(pending));
        };
        StreamHandlers<T> inner{{}, {}, std::move(handlers.onDone)};
        inner.onData = [onData = std::move(handlers.onData), shown](const T& value) {
          if (onData) onData(value);
          shown();
        };
        inner.onError = [onError = std::move(handlers.onError), shown](std::exception_ptr error) {
          if (onError) onError(error);
          shown();
        };
        auto held = std::make_shared<StreamSubscription>(cache.listen(std::move(inner)));
        return StreamSubscription([held, pending] {
          pending->refresh = nullptr;
          held->cancel();
        });
      });
}

}  // namespace cashier
