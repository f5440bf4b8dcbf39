#pragma once

#include "cashier/core/providers/stream_controller.h"
#include "core/records/record.h"

namespace cashier {

class ProviderContainer;

struct LocalPrintResultChannel {
  StreamController<core::SharedJsonObject> results;
  // While the channel lives: a replaced dispatcher still prints its last
  // jobs and looks up their templates here.
  ProviderContainer* container = nullptr;
};

}  // namespace cashier
