#include "cashier/core/ui/navigator.h"

#include <QCoro/QCoroSignal>
#include <QEvent>
#include <algorithm>
#include <vector>

#include "cashier/core/ui/bottom_inset_scope.h"
#include "cashier/core/ui/hide_and_delete.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/navigator_key.h"
#include "cashier/core/ui/overlay_layer.h"
#include "cashier/core/ui/screen_guard.h"

namespace cashier {

Navigator::Navigator(std::shared_ptr<TimerFactory> timers, NavigatorKey* key, QWidget* parent)
    : QWidget(parent),
      m_overlay(new OverlayLayer(*this)),
      m_messageBars(new MessageBarHost(*this, std::move(timers))) {
  if (key != nullptr) key->m_navigator = this;
}

Navigator::~Navigator() {
  // Whoever awaits a route still hears that it left, on a later turn.
  const auto routes = std::exchange(m_routes, {});
  for (auto it = routes.rbegin(); it != routes.rend(); ++it) leave(*it, std::nullopt);
}

Navigator* Navigator::of(const QWidget* widget) {
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    if (auto* navigator = qobject_cast<Navigator*>(const_cast<QWidget*>(w))) return navigator;
  }
  return nullptr;
}

QCoro::Task<RouteResult> Navigator::push(std::unique_ptr<Route> route) {
  Route* pushed = route.get();
  Route* previous = top();
  insert(std::move(route));
  // Listening before the observers run: one of them may close the route.
  auto completion = completionOf(pushed);
  for (auto* observer : std::vector(m_observers)) observer->didPush(*pushed, previous);
  return completion;
}

bool Navigator::pop(RouteResult result) {
  if (m_routes.size() <= 1) return false;
  Route* popped = m_routes.back();
  m_routes.pop_back();
  for (auto* observer : std::vector(m_observers)) observer->didPop(*popped, top());
  leave(popped, std::move(result));
  return true;
}

void Navigator::popUntil(const std::function<bool(const Route&)>& predicate) {
  while (m_routes.size() > 1 && !predicate(*m_routes.back())) pop();
}

void Navigator::popToPage() {
  popUntil([](const Route& route) { return route.isPage(); });
}

QCoro::Task<RouteResult> Navigator::pushReplacement(std::unique_ptr<Route> route,
                                                    RouteResult result) {
  if (m_routes.empty()) return push(std::move(route));
  Route* old = m_routes.back();
  m_routes.pop_back();
  Route* pushed = route.get();
  insert(std::move(route));
  auto completion = completionOf(pushed);
  for (auto* observer : std::vector(m_observers)) observer->didReplace(*pushed, *old);
  leave(old, std::move(result));
  return completion;
}

void Navigator::removeRoute(Route* route) {
  const auto it = std::find(m_routes.begin(), m_routes.end(), route);
  if (it == m_routes.end()) return;
  Route* previous = it == m_routes.begin() ? nullptr : *std::prev(it);
  m_routes.erase(it);
  for (auto* observer : std::vector(m_observers)) observer->didRemove(*route, previous);
  leave(route, std::nullopt);
}

void Navigator::addObserver(RouteObserver* observer) {
  if (std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end()) {
    m_observers.push_back(observer);
  }
}

void Navigator::removeObserver(RouteObserver* observer) {
  std::erase(m_observers, observer);
}

void Navigator::insert(std::unique_ptr<Route> route) {
  Route* r = route.release();
  r->setParent(this);
  r->m_navigator = this;
  QWidget* host = r->buildHost(*this);
  // A kept host shown again is a new showing, with guards of its own.
  reviveScreen(host);
  // Moving a host restyles its whole subtree; a host made inside is left there.
  if (host->parentWidget() != this) host->setParent(this);
  host->setProperty(Route::kHostProperty, QVariant::fromValue<QObject*>(r));
  r->m_host = host;
  m_routes.push_back(r);
  layoutRoute(*r);
  host->show();
  restack();
}

QCoro::Task<RouteResult> Navigator::completionOf(Route* route) {
  // The signal reaches this coroutine through a queued connection.
  co_return co_await qCoro(route, &Route::completed);
}

void Navigator::leave(Route* route, RouteResult result) {
  route->m_navigator = nullptr;
  // Out of the navigator's children, so that its completion is still
  // delivered when the navigator goes away first.
  route->setParent(nullptr);
  if (QWidget* host = route->m_host) {
    retireScreen(host);
    if (route->keepsHost()) {
      host->hide();
      host->setProperty(Route::kHostProperty, QVariant());
    } else {
      hideAndDeleteLater(host);
    }
  }
  // The completion reaches its awaiter queued on the route, and a deletion
  // run before it (a wait that flushes deferred deletions) would drop it and
  // leave the awaiter hanging: the route goes only once it has been heard.
  QObject::connect(route, &Route::completed, route, &QObject::deleteLater, Qt::QueuedConnection);
  emit route->completed(std::move(result));
}

void Navigator::layoutRoute(Route& route) {
  if (QWidget* host = route.m_host) route.layoutHost(*host, rect(), bottomInset());
}

void Navigator::layoutAll() {
  for (auto* route : m_routes) layoutRoute(*route);
  m_messageBars->layoutCurrent();
  m_overlay->layoutAll();
}

void Navigator::restack() {
  // Bottom to top: the screens, the message bar, the overlays.
  std::vector<QWidget*> order;
  for (auto* route : m_routes) {
    if (QWidget* host = route->m_host) order.push_back(host);
  }
  if (QWidget* bar = m_messageBars->current()) order.push_back(bar);
  std::erase_if(m_overlay->m_entries, [](const auto& entry) { return entry.widget.isNull(); });
  for (const auto& entry : m_overlay->m_entries) order.push_back(entry.widget);

  // A raise repaints the whole of what it raises, for a screen the whole
  // window: those already in their place, above every other shown child, stay
  // where they are. Hidden ones (a bar or a screen on its way out) paint nothing.
  // One raised later goes on top anyway.
  size_t inPlace = 0;
  for (QObject* object : children()) {
    auto* child = qobject_cast<QWidget*>(object);
    if (child == nullptr) continue;
    if (inPlace < order.size() && child == order[inPlace]) {
      ++inPlace;
    } else if (!child->isHidden() && std::find(order.begin(), order.end(), child) == order.end()) {
      inPlace = 0;
    }
  }
  for (size_t i = inPlace; i < order.size(); ++i) order[i]->raise();
}

int Navigator::bottomInset() const {
  return BottomInsetScope::of(this);
}

void Navigator::resizeEvent(QResizeEvent*) {
  layoutAll();
}

bool Navigator::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::LayoutRequest:  // among others, from a bottom inset that changed
    case QEvent::ParentChange:
    case QEvent::Show:
      layoutAll();
      break;
    default:
      break;
  }
  return QWidget::event(event);
}

}  // namespace cashier

#include "moc_navigator.cpp"
