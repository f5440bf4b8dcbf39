#pragma once

#include "cashier/core/providers/notifier.h"

namespace cashier::testing {

/// The smallest notifier: an int that starts at 0 and is set from outside.
class Counter : public Notifier<int> {
 public:
  void set(int v) { setState(v); }

 protected:
  int build() override { return 0; }
};

}  // namespace cashier::testing
