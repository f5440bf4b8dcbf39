#include "cashier/core/providers/consumer.h"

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

Consumer::Consumer(ProviderContainer& container, QObject* owner)
    : QObject(owner), m_element(std::make_shared<detail::ConsumerElement>(container)) {
  container.registerConsumer(m_element);
}

Consumer::~Consumer() {
  m_subscriptions.clear();
  m_element->dispose();
}

void Consumer::render(std::function<void()> fn) {
  m_element->renderFn = std::move(fn);
  m_element->rebuild();
  if (auto error = std::exchange(m_element->lastError, nullptr)) std::rethrow_exception(error);
}

ProviderContainer& Consumer::container() const {
  return m_element->container();
}

Ref Consumer::ref() const {
  return Ref(*m_element, m_element->scope());
}

}  // namespace cashier
