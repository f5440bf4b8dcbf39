#pragma once

#include <string>

namespace test_support {

/// A menu as the server sends it, `products` long: each product with three
/// variants and two modifier groups of five options, the second group a
/// multiple choice; every third product has a sort order and every fifth
/// tracks its stock. Keys that hold their defaults are left out. 5,000
/// products make about 3.7 MB.
std::string menuJson(int products);

}  // namespace test_support
