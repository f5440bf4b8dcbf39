#pragma once

// The fiscal providers in a container over the POS-server double, with the
// tax integration flag given, or failing when none is. Its bodies are made in
// fiscal_providers_fixture.cpp, apart from the providers' templates.

#include <memory>
#include <optional>
#include <string>

#include "cashier/features/pos/tests/pos_server_fixture.h"

namespace cashier {

class ProviderContainer;

class FiscalProvidersTest : public PosServerTest {
 protected:
  std::unique_ptr<ProviderContainer> containerWith(std::optional<bool> flag);

  // The settled status: "serial ..." or "none".
  std::string settledStatus(ProviderContainer& container);
};

}  // namespace cashier
