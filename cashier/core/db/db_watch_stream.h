#pragma once

#include <functional>
#include <memory>
#include <utility>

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

}  // namespace cashier
