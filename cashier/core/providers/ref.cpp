/*
 * Forwards a provider's requests to its element, after checking that the build they belong to is
 * still current.
 */
#include "cashier/core/providers/ref.h"

#include "cashier/core/providers/provider_container.h"
#include "cashier/core/providers/provider_errors.h"

namespace cashier {

ProviderContainer& Ref::container() const {
  requireMounted();
  return m_element->container();
}

void Ref::requireMounted() const {
  if (!mounted()) {
    throw ProviderDisposedError("a Ref was used after its provider was rebuilt or disposed");
  }
}

void Ref::invalidateSelf() {
  // Without this check, a Ref left from an earlier build could invalidate the newer one.
  requireMounted();
  m_element->markDirty();
}

void Ref::onDispose(std::function<void()> hook) {
  requireMounted();
  m_element->addDisposeHook(std::move(hook));
}

KeepAliveLink Ref::keepAlive() {
  requireMounted();
  return m_element->keepAlive();
}

}  // namespace cashier
