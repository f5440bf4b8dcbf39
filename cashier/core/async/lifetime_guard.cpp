/*
 * Tells whether an owner still exists, through a QPointer for a QObject or a weak reference to a
 * shared flag, whose expiry counts and not its value.
 */
#include "cashier/core/async/lifetime_guard.h"

#include <QObject>

namespace cashier {

Lifetime::Lifetime() : m_flag(std::make_shared<const bool>(true)) {}

Lifetime::~Lifetime() = default;

LifetimeGuard Lifetime::guard() const {
  return LifetimeGuard(std::weak_ptr<const bool>(m_flag));
}

void Lifetime::end() {
  m_flag.reset();
}

LifetimeGuard::LifetimeGuard(const QObject* owner) : m_object(owner), m_followsObject(true) {}

bool LifetimeGuard::alive() const {
  if (m_followsObject) return !m_object.isNull();
  return !m_flag.expired();
}

}  // namespace cashier
