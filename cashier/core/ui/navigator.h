#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "cashier/core/ui/route.h"

namespace cashier {

class MessageBarHost;
class NavigatorKey;
class OverlayLayer;
class TimerFactory;

/// The stack of pages and modal routes of a window, with a message-bar host
/// and an overlay layer above all of them. Dialogs are opened with
/// `co_await push(...)` (or `showDialog`), never with a nested event loop.
///
/// A route that leaves (popped, removed, replaced, or left on a navigator
/// that is destroyed) completes on a later turn of the event loop, so whoever
/// awaits it never runs inside the navigator's own calls; its screen guards
/// (see `screenGuard`) end at once.
class Navigator : public QWidget {
  Q_OBJECT

 public:
  /// `timers` run the message bars' durations; `key`, when given, makes the
  /// navigator reachable from code without a screen.
  explicit Navigator(std::shared_ptr<TimerFactory> timers, NavigatorKey* key = nullptr,
                     QWidget* parent = nullptr);
  ~Navigator() override;

  /// The navigator that `widget` is shown in (its own, for the navigator).
  static Navigator* of(const QWidget* widget);

  /// Puts `route` on top; the task ends with what the route is closed with.
  QCoro::Task<RouteResult> push(std::unique_ptr<Route> route);
  /// The top route leaves with `result`. The first route never does: false
  /// when only it is left.
  bool pop(RouteResult result = std::nullopt);
  /// Pops until `predicate` holds for the top route or only the first is left.
  void popUntil(const std::function<bool(const Route&)>& predicate);
  /// Pops until the top route is a page or the first route.
  void popToPage();
  /// Puts `route` in the place of the top route, which leaves with `result`.
  QCoro::Task<RouteResult> pushReplacement(std::unique_ptr<Route> route,
                                           RouteResult result = std::nullopt);
  /// Takes `route` out of the stack wherever it is; it leaves with nothing.
  void removeRoute(Route* route);

  [[nodiscard]] const std::vector<Route*>& routes() const { return m_routes; }
  [[nodiscard]] Route* top() const { return m_routes.empty() ? nullptr : m_routes.back(); }

  /// Observers must outlive the navigator or remove themselves first.
  void addObserver(RouteObserver* observer);
  void removeObserver(RouteObserver* observer);

  [[nodiscard]] OverlayLayer& overlay() const { return *m_overlay; }
  [[nodiscard]] MessageBarHost& messageBars() const { return *m_messageBars; }
  /// The height at the bottom that routes keep clear of.
  [[nodiscard]] int bottomInset() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;

 private:
  friend class MessageBarHost;
  friend class OverlayLayer;
  friend class Route;

  void insert(std::unique_ptr<Route> route);
  // Static: whoever awaits a route hears its end also once the navigator is gone.
  static QCoro::Task<RouteResult> completionOf(Route* route);
  void leave(Route* route, RouteResult result);
  void layoutRoute(Route& route);
  void layoutAll();
  /// Routes in their order, then the message bars, then the overlay.
  void restack();

  std::vector<Route*> m_routes;
  std::vector<RouteObserver*> m_observers;
  // Both are children of the navigator.
  OverlayLayer* m_overlay;
  MessageBarHost* m_messageBars;
};

}  // namespace cashier
