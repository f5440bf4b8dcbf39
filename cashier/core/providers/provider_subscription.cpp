/*
 * Ties handles to what they hold in an element. An open subscription and its listener point at
 * each other, so a move must redirect the listener's back pointer, and either side clears the
 * other's when it goes first.
 */
#include "cashier/core/providers/provider_subscription.h"

#include "cashier/core/providers/provider_element.h"

namespace cashier {

ProviderSubscription::ProviderSubscription(detail::ListenerBase* listener) : m_listener(listener) {
  m_listener->handle = this;
}

ProviderSubscription::~ProviderSubscription() {
  close();
}

ProviderSubscription::ProviderSubscription(ProviderSubscription&& other) noexcept
    : m_listener(std::exchange(other.m_listener, nullptr)) {
  if (m_listener != nullptr) m_listener->handle = this;
}

ProviderSubscription& ProviderSubscription::operator=(ProviderSubscription&& other) noexcept {
  if (this != &other) {
    // The listener held so far is removed before the new one is taken over.
    close();
    m_listener = std::exchange(other.m_listener, nullptr);
    if (m_listener != nullptr) m_listener->handle = this;
  }
  return *this;
}

void ProviderSubscription::close() {
  // Emptied first, so a repeated close finds null and does nothing.
  detail::ListenerBase* listener = std::exchange(m_listener, nullptr);
  if (listener == nullptr) return;
  listener->handle = nullptr;
  if (listener->element != nullptr) listener->element->removeListener(listener);
}

KeepAliveLink::KeepAliveLink(std::shared_ptr<detail::KeepAliveState> state)
    : m_state(std::move(state)) {}

KeepAliveLink::~KeepAliveLink() {
  close();
}

KeepAliveLink& KeepAliveLink::operator=(KeepAliveLink&& other) noexcept {
  if (this != &other) {
    close();
    m_state = std::move(other.m_state);
  }
  return *this;
}

void KeepAliveLink::close() {
  // The local copy keeps the state alive while releaseKeepAlive erases the element's own; a null
  // element means it was disposed.
  auto state = std::move(m_state);
  if (state && state->element != nullptr) state->element->releaseKeepAlive(state.get());
}

}  // namespace cashier
