/*
 * Runs a scripted HTTP and WebSocket server on the loopback addresses. An adopted socket becomes
 * an HttpConnection with an id of its own; answerBeforeBody and takeAnswer log a request and
 * choose its answer from the newest matching route, while pushes and closes go to the WebSocket
 * side. That side writes its connections and frames into logs kept here, which the wait methods
 * watch until they reach a given size. Both start and the destructor begin with stop, which leaves
 * routes and logs alone.
 */
#include "test_support/pos_server_double.h"

#include <algorithm>
#include <utility>

#include <QtGlobal>

#include "cashier/core/time/timer_factory.h"
#include "core/utils/clock.h"
#include "test_support/pos_double_parts.h"
#include "test_support/wait_until.h"

namespace test_support {

QByteArray posHeader(const PosHeaders& headers, QByteArrayView name) {
  // The first match wins, so a header appended by withHeader does not hide an earlier one of the
  // same name.
  for (const auto& [key, value] : headers)
    if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
  return {};
}

QByteArray PosRequestHead::header(QByteArrayView name) const {
  return posHeader(headers, name);
}

bool PosRequestHead::hasHeader(QByteArrayView name) const {
  // Tells an absent header from one sent with an empty value, which header() cannot.
  return std::any_of(headers.begin(), headers.end(), [&](const auto& h) {
    return h.first.compare(name, Qt::CaseInsensitive) == 0;
  });
}

QString PosRequestHead::queryValue(QAnyStringView name) const {
  for (const auto& [key, value] : query)
    if (QAnyStringView::compare(key, name) == 0) return value;
  return {};
}

PosAnswer PosAnswer::bytes(int status, QByteArray body, QByteArray contentType) {
  PosAnswer answer;
  answer.status = status;
  answer.body = std::move(body);
  if (!contentType.isEmpty()) answer.headers.append({"Content-Type", std::move(contentType)});
  return answer;
}

PosAnswer PosAnswer::failing(Fault fault) {
  PosAnswer answer;
  answer.fault = fault;
  return answer;
}

PosAnswer PosAnswer::withHeader(QByteArray name, QByteArray value) const {
  // The change is made on a copy, so one answer can serve as the base for several variants and the
  // calls can be chained.
  PosAnswer copy = *this;
  copy.headers.append({std::move(name), std::move(value)});
  return copy;
}

PosAnswer PosAnswer::after(std::chrono::milliseconds wait) const {
  PosAnswer copy = *this;
  copy.delay = wait;
  return copy;
}

PosAnswer PosAnswer::withFault(Fault how) const {
  PosAnswer copy = *this;
  copy.fault = how;
  return copy;
}

PosRoute& PosRoute::answer(PosAnswer answer) {
  // A route has either a handler or a list of answers: takeAnswer asks the handler first, so one
  // left in place would hide the answers. Repeated calls add to the list, which is played in
  // order.
  m_handler = nullptr;
  m_answers.push_back(std::move(answer));
  return *this;
}

PosRoute& PosRoute::handle(Handler handler) {
  m_answers.clear();
  // Starts the list from its beginning should answer() be used on this route again.
  m_next = 0;
  m_handler = std::move(handler);
  return *this;
}

PosServerDouble::PosServerDouble(cashier::TimerFactory* timers, QObject* parent)
    : QObject(parent), m_timers(timers), m_ws(std::make_unique<WsSide>(*this)) {}

PosServerDouble::~PosServerDouble() {
  // Connections point back at the double; they go before its members do.
  stop();
  // QObject would delete the children only after the members are gone, too late for connections
  // that refer to them. The WebSocket side was made without a parent, so it is not deleted here
  // but by the reset that follows, while the logs it writes to still exist.
  qDeleteAll(findChildren<QObject*>(Qt::FindDirectChildrenOnly));
  m_ws.reset();
}

bool PosServerDouble::start(quint16 port, bool alsoIpv6) {
  stop();
  // Port 0 means the port of the last successful start, so a restarted double keeps its URL. If
  // there was none and the value is still 0, the system picks a free port.
  if (port == 0) port = m_port;
  std::vector<QHostAddress> addresses{QHostAddress(QHostAddress::LocalHost)};
  if (alsoIpv6) addresses.emplace_back(QHostAddress::LocalHostIPv6);
  // A free port of 127.0.0.1 may be taken on [::1]; try a few.
  for (int attempt = 0; attempt < 20; ++attempt) {
    // Drops what a failed attempt opened, such as the IPv4 listener whose port was taken on IPv6.
    m_listeners.clear();
    quint16 chosen = port;
    bool ok = true;
    for (const auto& address : addresses) {
      auto listener = std::make_unique<Listener>(*this, address);
      if (!listener->listen(chosen)) {
        ok = false;
        break;
      }
      chosen = listener->port();
      m_listeners.push_back(std::move(listener));
    }
    if (ok) {
      m_port = chosen;
      return true;
    }
    // A fixed port would fail the same way again, so only a port picked by the system is worth
    // another attempt.
    if (port != 0) break;
  }
  m_listeners.clear();
  return false;
}

void PosServerDouble::stop() {
  m_listeners.clear();
  for (QObject* child : children())
    if (auto* connection = dynamic_cast<HttpConnection*>(child)) connection->abortConnection();
  // Ends both the open WebSockets and the handshakes still under way.
  m_ws->abort(kAllConnections);
}

bool PosServerDouble::isListening() const {
  // all_of is true for an empty list, so a stopped double needs the first check to report false.
  return !m_listeners.empty() && std::all_of(m_listeners.begin(), m_listeners.end(),
                                             [](const auto& l) { return l->isListening(); });
}

QList<QHostAddress> PosServerDouble::listeningAddresses() const {
  QList<QHostAddress> addresses;
  for (const auto& listener : m_listeners)
    if (listener->isListening()) addresses.append(listener->address());
  return addresses;
}

QUrl PosServerDouble::baseUrl() const {
  return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port));
}

QUrl PosServerDouble::wsUrl() const {
  return QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(m_port));
}

void PosServerDouble::pauseAccepting() {
  for (auto& listener : m_listeners) listener->pause();
}

void PosServerDouble::resumeAccepting() {
  for (auto& listener : m_listeners) listener->resume();
}

PosRoute& PosServerDouble::addRoute(PosRoute route) {
  // Routes are held by pointer, so the reference returned here stays valid while more routes are
  // added. It ends with clearRoutes.
  m_routes.push_back(std::make_unique<PosRoute>(std::move(route)));
  return *m_routes.back();
}

PosRoute& PosServerDouble::route(QByteArray method, QAnyStringView path) {
  PosRoute route;
  route.m_matchHead = [method = std::move(method), path = path.toString()](const auto& head) {
    // An empty method matches whatever method the request has.
    return (method.isEmpty() || head.method == method) && head.path == path;
  };
  return addRoute(std::move(route));
}

PosRoute& PosServerDouble::routePrefix(QByteArray method, QAnyStringView pathPrefix) {
  PosRoute route;
  route.m_matchHead = [method = std::move(method),
                       prefix = pathPrefix.toString()](const auto& head) {
    return (method.isEmpty() || head.method == method) && head.path.startsWith(prefix);
  };
  return addRoute(std::move(route));
}

PosRoute& PosServerDouble::routeWhen(std::function<bool(const PosRequest&)> predicate) {
  PosRoute route;
  route.m_matchRequest = std::move(predicate);
  return addRoute(std::move(route));
}

void PosServerDouble::clearRoutes() {
  m_routes.clear();
}

PosRoute* PosServerDouble::routeFor(const PosRequest& request, bool headOnly) {
  // Newest first, so a test can override a general route by adding a narrower one later.
  for (auto it = m_routes.rbegin(); it != m_routes.rend(); ++it) {
    PosRoute& route = **it;
    if (route.m_matchHead) {
      if (route.m_matchHead(request)) return &route;
    } else if (headOnly) {
      // A predicate may look at the body, which is not read yet.
      return nullptr;
    } else if (route.m_matchRequest(request)) {
      return &route;
    }
  }
  return nullptr;
}

std::optional<PosAnswer> PosServerDouble::answerBeforeBody(const PosRequest& head) {
  PosRoute* route = routeFor(head, true);
  if (route == nullptr || route->m_handler || route->m_answers.empty()) return std::nullopt;
  // Only peeks at the answer that is due, without moving m_next or counting a hit; takeAnswer does
  // both if the answer is to be sent now. A handler is never asked this early, as it may need the
  // body.
  const auto index = std::min(route->m_next, route->m_answers.size() - 1);
  if (route->m_answers[index].fault != PosAnswer::Fault::stallBeforeBody) return std::nullopt;
  return takeAnswer(head);
}

PosAnswer PosServerDouble::takeAnswer(const PosRequest& request) {
  // Logged before a route is looked up, so requests without a route are kept too and a handler
  // already sees its own request in the log.
  m_requests.push_back(request);
  PosRoute* route = routeFor(request, false);
  if (route == nullptr) {
    m_requests.back().matched = false;
    return posDetailAnswer(404, "no route");
  }
  ++route->m_hits;
  if (route->m_handler) {
    // An exception from a handler, such as one thrown by a JSON read, becomes a 500 answer that
    // carries its text.
    try {
      return route->m_handler(request);
    } catch (const std::exception& e) {
      qWarning("pos-server-double: a route handler threw: %s", e.what());
      return posDetailAnswer(500, e.what());
    }
  }
  if (route->m_answers.empty()) return PosAnswer{};
  const auto index = std::min(route->m_next, route->m_answers.size() - 1);
  // The last answer repeats. With answers A and B, m_next goes from 0 to 1 on the first request
  // and stays there, so the requests get A, B, B and so on.
  if (route->m_next + 1 < route->m_answers.size()) ++route->m_next;
  return route->m_answers[index];
}

std::vector<PosRequest> PosServerDouble::requests(QByteArrayView method,
                                                  QAnyStringView path) const {
  std::vector<PosRequest> found;
  for (const auto& request : m_requests)
    if ((method.isEmpty() || request.method == method) &&
        QAnyStringView::compare(request.path, path) == 0)
      found.push_back(request);
  return found;
}

std::size_t PosServerDouble::unmatchedCount() const {
  return std::count_if(m_requests.begin(), m_requests.end(),
                       [](const auto& r) { return !r.matched; });
}

bool PosServerDouble::waitForRequests(std::size_t count, std::chrono::milliseconds timeout) {
  // Counts the whole log, not just what arrives during the wait; call clearRequests first to wait
  // for new requests only.
  return waitUntil([&] { return m_requests.size() >= count; }, timeout);
}

void PosServerDouble::clearRequests() {
  m_requests.clear();
  m_malformed.clear();
}

const PosWsConnection* PosServerDouble::wsConnection(quint64 id) const {
  // Refused upgrades are found as well. The pointer leads into the log, so do not keep it across
  // clearWsLog.
  for (const auto& connection : m_wsConnections)
    if (connection.connectionId == id) return &connection;
  return nullptr;
}

std::size_t PosServerDouble::openWsCount() const {
  return std::count_if(m_wsConnections.begin(), m_wsConnections.end(),
                       [](const auto& c) { return c.open; });
}

std::vector<PosWsFrame> PosServerDouble::wsFramesFrom(quint64 connectionId) const {
  std::vector<PosWsFrame> found;
  std::copy_if(m_wsFrames.begin(), m_wsFrames.end(), std::back_inserter(found),
               [&](const auto& f) { return f.connectionId == connectionId; });
  return found;
}

bool PosServerDouble::waitForWsConnections(std::size_t count, std::chrono::milliseconds timeout) {
  // Refused and ended connections count too, as long as they are in the log; openWsCount gives the
  // open ones.
  return waitUntil([&] { return m_wsConnections.size() >= count; }, timeout);
}

bool PosServerDouble::waitForWsFrames(std::size_t count, std::chrono::milliseconds timeout) {
  return waitUntil([&] { return m_wsFrames.size() >= count; }, timeout);
}

void PosServerDouble::clearWsLog() {
  // Open connections keep their records, because the WebSocket side looks them up to write the
  // close code and reason when they end.
  std::erase_if(m_wsConnections, [](const auto& c) { return !c.open; });
  m_wsFrames.clear();
}

void PosServerDouble::pushText(const QString& text, quint64 connectionId) {
  m_ws->send(connectionId, text.toUtf8(), false);
}

void PosServerDouble::pushBinary(const QByteArray& data, quint64 connectionId) {
  m_ws->send(connectionId, data, true);
}

void PosServerDouble::pushFrameHead(quint64 announcedBytes, quint64 sentBytes,
                                    quint64 connectionId) {
  m_ws->sendFrameHead(connectionId, announcedBytes, sentBytes);
}

void PosServerDouble::closeWs(int code, const QString& reason, quint64 connectionId) {
  m_ws->close(connectionId, code, reason);
}

void PosServerDouble::abortWs(quint64 connectionId) {
  m_ws->abort(connectionId);
}

core::DateTime PosServerDouble::now() const {
  // With a timer factory the time comes from its clock, so it agrees with the delays run on those
  // timers.
  return m_timers != nullptr ? m_timers->clock().now() : core::SystemClock::instance().now();
}

void PosServerDouble::logMalformed(quint64 connectionId, QByteArray reason) {
  m_malformed.push_back({connectionId, std::move(reason)});
}

void PosServerDouble::adopt(QTcpSocket* socket) {
  // The double is the parent and so the owner, which is also how stop finds the connection among
  // its children.
  new HttpConnection(*this, socket, ++m_lastConnectionId, this);
}

}  // namespace test_support
