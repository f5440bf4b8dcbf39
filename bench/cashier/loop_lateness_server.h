#pragma once

// The server double's side of the loop-lateness bench, apart from its rig so
// that the rig's file does not compile the JSON library.

#include <cstddef>
#include <vector>

#include <QByteArray>

namespace test_support {
class PosServerDouble;
}  // namespace test_support

namespace bench {

/// The routes a signed-in till asks for: its health, a menu of `products`
/// served `pageSize` a page out of `pages` (which the routes read, so it must
/// outlive them), no categories or combos, and every order patch taken.
void scriptLatenessServer(test_support::PosServerDouble& server, std::vector<QByteArray>& pages,
                          int products, size_t pageSize);

/// The `n`th kitchen event of the burst, pushed to every connection.
void pushItemStatus(test_support::PosServerDouble& server, int n);

}  // namespace bench
