#pragma once

#include <vector>

#include "cashier/features/shifts/application/session_prefetch.h"

namespace test_support {

/// A session prefetch that keeps every loader it was started with, unstarted,
/// for the test to run or count.
class FakeSessionPrefetch : public cashier::SessionPrefetch {
 public:
  void start(Loader loader) override { loaders.push_back(std::move(loader)); }

  std::vector<Loader> loaders;
};

}  // namespace test_support
