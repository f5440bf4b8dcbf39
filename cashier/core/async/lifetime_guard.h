#pragma once

#include <memory>

#include <QPointer>

class QObject;

namespace cashier {

class LifetimeGuard;

/// The "still alive" flag of an object that is not a QObject (a notifier, a
/// service). Hold one as a member; it ends when the member is destroyed, or
/// earlier through `end()`.
class Lifetime {
 public:
  Lifetime();
  ~Lifetime();
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;

  /// A guard that turns false once this lifetime ends.
  [[nodiscard]] LifetimeGuard guard() const;
  void end();
  [[nodiscard]] bool ended() const { return !m_flag; }

 private:
  std::shared_ptr<const bool> m_flag;
};

/// Taken before the first suspension of a coroutine and checked after every
/// `co_await`: when it is false the owner is gone and the coroutine must return
/// without touching it.
///
///     QCoro::Task<> OrderPanel::reload() {
///       const LifetimeGuard alive(this);
///       auto order = co_await m_repository->fetch(m_id);
///       if (!alive) co_return;   // the panel was closed meanwhile
///       show(order);
///     }
///
/// A guard is cheap to copy; it never keeps its owner alive.
class LifetimeGuard {
 public:
  /// A guard that is never alive.
  LifetimeGuard() = default;
  /// Follows a QObject (a widget, a service object) until it is destroyed.
  explicit LifetimeGuard(const QObject* owner);
  explicit LifetimeGuard(const Lifetime& owner) : LifetimeGuard(owner.guard()) {}

  [[nodiscard]] bool alive() const;
  explicit operator bool() const { return alive(); }

 private:
  friend class Lifetime;
  explicit LifetimeGuard(std::weak_ptr<const bool> flag) : m_flag(std::move(flag)) {}

  QPointer<const QObject> m_object;
  std::weak_ptr<const bool> m_flag;
  bool m_followsObject = false;
};

}  // namespace cashier
