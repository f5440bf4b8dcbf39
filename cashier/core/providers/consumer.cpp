/*
 * Runs a widget's render function as the build of an element, so that a change in a provider it
 * watched can run it again, and ends that element and the listeners together in close().
 */
#include "cashier/core/providers/consumer.h"

#include "cashier/core/providers/provider_errors.h"

namespace cashier {

namespace detail {

class ConsumerElement final : public ElementBase {
 public:
  explicit ConsumerElement(ProviderContainer& container)
      : ElementBase(container, "Consumer", false, nullptr) {}

  std::function<void()> renderFn;
  std::exception_ptr lastError;

 protected:
  std::exception_ptr performBuild() override {
    lastError = nullptr;
    if (!renderFn) return nullptr;
    try {
      renderFn();
    } catch (...) {
      lastError = std::current_exception();
    }
    return lastError;
  }
};

}  // namespace detail

Consumer::Consumer(ProviderContainer& container)
    : m_element(std::make_shared<detail::ConsumerElement>(container)) {
  container.registerConsumer(m_element);
}

Consumer::~Consumer() {
  close();
}

void Consumer::close() {
  if (m_closed) return;
  // Set before the teardown, so a nested close() returns at once and a nested render() or listen()
  // throws.
  m_closed = true;
  // A listener closed while it runs is only marked; the element keeps it until
  // the notification is over.
  m_subscriptions.clear();
  m_element->dispose();
}

void Consumer::requireOpen() const {
  if (m_closed) throw ProviderDisposedError("a closed consumer was used");
}

void Consumer::render(std::function<void()> fn) {
  requireOpen();
  m_element->renderFn = std::move(fn);
  m_element->rebuild();
  // Taken out of the element before it is rethrown, so the element does not keep the exception
  // alive after the caller has handled it.
  if (auto error = std::exchange(m_element->lastError, nullptr)) std::rethrow_exception(error);
}

ProviderContainer& Consumer::container() const {
  return m_element->container();
}

Ref Consumer::ref() const {
  requireOpen();
  return Ref(*m_element, m_element->scope());
}

}  // namespace cashier
