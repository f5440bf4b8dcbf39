// The listening sockets and the HTTP/1.1 side of the POS-server double.

#include <algorithm>
#include <string_view>
#include <utility>

#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "cashier/core/time/timer_factory.h"
#include "test_support/pos_double_parts.h"

namespace test_support {
namespace {

// The longest chunk-size or trailer line that readChunked waits for. It looks only this far ahead,
// so a longer line could not be completed and is refused.
constexpr qint64 kMaxChunkLine = 4096;
constexpr int kMaxHeaders = 200;
// The first filler takes the one place that the kernel still gives, and the second finds the queue
// full.
constexpr int kFillers = 2;

QByteArray reasonPhrase(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 201:
      return "Created";
    case 202:
      return "Accepted";
    case 204:
      return "No Content";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 304:
      return "Not Modified";
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 402:
      return "Payment Required";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 408:
      return "Request Timeout";
    case 409:
      return "Conflict";
    case 410:
      return "Gone";
    case 412:
      return "Precondition Failed";
    case 422:
      return "Unprocessable Content";
    case 423:
      return "Locked";
    case 426:
      return "Upgrade Required";
    case 429:
      return "Too Many Requests";
    case 500:
      return "Internal Server Error";
    case 502:
      return "Bad Gateway";
    case 503:
      return "Service Unavailable";
    case 504:
      return "Gateway Timeout";
    default:
      // A test may answer with any status; an unlisted one gets this neutral word, and clients go
      // by the number.
      return "Status";
  }
}

// The ranges are spelled out so that the result does not depend on the locale. Bytes above 0x7f
// fail whether char is signed or not.
bool isTokenChar(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool isToken(QByteArrayView text) {
  // The test for empty text is needed because all_of is true for an empty range.
  return !text.isEmpty() && std::all_of(text.begin(), text.end(), isTokenChar);
}

// Without the cast, bytes from 0x80 up would be negative where char is signed and would count as
// control characters. They pass here, as do a tab and an empty value.
bool isFieldValue(QByteArrayView text) {
  return std::none_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u < 0x20 && c != '\t') || u == 0x7f;
  });
}

// Only printable ASCII without the space passes, so other characters must arrive percent-encoded.
bool isTarget(QByteArrayView text) {
  return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u > 0x20 && u < 0x7f;
  });
}

// True when the comma-separated header holds `token`, whatever its case.
bool hasToken(const QByteArray& header, QByteArrayView token) {
  // Items are compared whole after trimming: "keep-alive, Upgrade" holds the token upgrade, but
  // "websocket2" does not hold websocket. An empty header gives one empty item, which matches no
  // real token.
  const auto items = header.split(',');
  return std::any_of(items.begin(), items.end(), [&](const QByteArray& item) {
    return item.trimmed().compare(token, Qt::CaseInsensitive) == 0;
  });
}

// There is at least one line in the result, even for empty text, so parseHead can take the front
// without a check.
QList<QByteArray> splitLines(const QByteArray& text) {
  QList<QByteArray> lines;
  for (qsizetype from = 0;;) {
    const qsizetype at = text.indexOf("\r\n", from);
    lines.append(text.mid(from, at < 0 ? -1 : at - from));
    if (at < 0) return lines;
    from = at + 2;
  }
}

// Fills the request line, target and headers of `request` from a head
// without its final empty line; gives the reason when the head is malformed.
QByteArray parseHead(const QByteArray& head, PosRequest& request, bool& http10) {
  const QList<QByteArray> lines = splitLines(head);
  // The request line is not counted as a header.
  if (lines.size() - 1 > kMaxHeaders) return "too many headers";
  // The text is already split at each CRLF, so a CR or LF that is left stands alone. It is refused
  // because parsers differ on whether it ends a line.
  for (const auto& line : lines)
    if (line.contains('\r') || line.contains('\n')) return "a bare CR or LF";
  // The split is on single spaces, so a doubled one yields an empty fourth part and the line is
  // refused.
  const QList<QByteArray> parts = lines.front().split(' ');
  if (parts.size() != 3 || !isToken(parts[0]) || !isTarget(parts[1])) return "bad request line";
  if (parts[2] != "HTTP/1.1" && parts[2] != "HTTP/1.0") return "bad HTTP version";
  http10 = parts[2] == "HTTP/1.0";
  request.method = parts[0];
  request.target = parts[1];

  // A target comes in three forms here: a path, a lone asterisk or an absolute URL. The path is
  // cut from the query before decoding, so that an encoded question mark stays in the path:
  // "/a%3Fb?x=1" gives the path "/a?b" and the query x=1.
  if (request.target.startsWith('/')) {
    const qsizetype mark = request.target.indexOf('?');
    request.path = QUrl::fromPercentEncoding(mark < 0 ? request.target : request.target.left(mark));
    if (mark >= 0) {
      request.query = QUrlQuery(QString::fromLatin1(request.target.mid(mark + 1)))
                          .queryItems(QUrl::FullyDecoded);
    }
  } else if (request.target == "*") {
    request.path = QStringLiteral("*");
  } else {
    const QUrl url = QUrl::fromEncoded(request.target, QUrl::StrictMode);
    // A relative reference is valid to QUrl as well, so the scheme is checked to make sure the
    // target is absolute.
    if (!url.isValid() || url.scheme().isEmpty()) return "bad request target";
    request.path = url.path(QUrl::FullyDecoded);
    request.query = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
  }

  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QByteArray& line = lines[i];
    const qsizetype colon = line.indexOf(':');
    // This refuses a line without a colon, an empty name and a space before the colon. A
    // continuation line that starts with a space fails too, since a space is no token character.
    if (colon <= 0 || !isToken(line.left(colon))) return "bad header line";
    const QByteArray value = line.mid(colon + 1).trimmed();
    if (!isFieldValue(value)) return "bad header value";
    // Repeated headers are kept in their order of arrival, which startBody needs to compare
    // several Content-Length values.
    request.headers.append({line.left(colon), value});
  }
  // An empty reason means success. After any other result the request may be half filled, and
  // readHead drops it.
  return {};
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The value of a chunk-size line, or -1 when it is not hex or larger than `limit`.
qint64 parseChunkSize(QByteArray line, qint64 limit) {
  // Anything after a semicolon is a chunk extension and is ignored, so "1A;x=y" gives 26.
  const qsizetype semicolon = line.indexOf(';');
  if (semicolon >= 0) line.truncate(semicolon);
  line = line.trimmed();
  if (line.isEmpty()) return -1;
  // Leading zeros are skipped so that they do not count towards the length limit. The last digit
  // is kept, so "000" still reads as 0.
  qsizetype first = 0;
  while (first + 1 < line.size() && line[first] == '0') ++first;
  // Fifteen hex digits take 60 bits, which fit in a qint64.
  if (line.size() - first > 15) return -1;  // leaves no room for an overflow
  qint64 value = 0;
  for (qsizetype i = first; i < line.size(); ++i) {
    const int digit = hexDigit(line[i]);
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  return value > limit ? -1 : value;
}

}  // namespace

// Headers set by the test are written as they are, and framing is added only where they give none.
// A test can therefore announce a length that does not match the body. The method of the request
// is not known here, so an answer to HEAD also carries the length of its body.
QByteArray posAnswerHead(const PosAnswer& answer, bool closeAfter) {
  QByteArray head =
      "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reasonPhrase(answer.status) + "\r\n";
  bool framed = false;
  bool hasConnection = false;
  for (const auto& [name, value] : answer.headers) {
    head += name + ": " + value + "\r\n";
    framed = framed || name.compare("Content-Length", Qt::CaseInsensitive) == 0 ||
             name.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0;
    hasConnection = hasConnection || name.compare("Connection", Qt::CaseInsensitive) == 0;
  }
  // Answers with these statuses have no body in HTTP, so no length is added for them.
  const bool bodiless = answer.status < 200 || answer.status == 204 || answer.status == 304;
  if (!framed && !bodiless)
    head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
  if (closeAfter && !hasConnection) head += "Connection: close\r\n";
  return head + "\r\n";
}

// --- Listener ---

PosServerDouble::Listener::Listener(PosServerDouble& owner, QHostAddress address)
    : m_owner(owner),
      m_address(std::move(address)),
      m_defaultBacklog(m_server.listenBacklogSize()) {
  // One signal can stand for several waiting connections, so the loop takes them until none is
  // left.
  QObject::connect(&m_server, &QTcpServer::newConnection, &owner, [this] {
    while (m_server.hasPendingConnections()) m_owner.adopt(m_server.nextPendingConnection());
  });
}

// The fillers are plain descriptors that no Qt object owns.
PosServerDouble::Listener::~Listener() {
  closeFillers();
}

bool PosServerDouble::Listener::listen(quint16 port) {
  // A pause followed by close leaves a backlog of 0 in the server, so the default is put back
  // before listening.
  m_server.setListenBacklogSize(m_defaultBacklog);
  return m_server.listen(m_address, port);
}

void PosServerDouble::Listener::close() {
  closeFillers();
  m_server.close();
  // Cleared so that a later resume returns early and does not open a closed listener again.
  m_paused = false;
}

bool PosServerDouble::Listener::relisten(int backlog) {
  // The port is read before the close, because a closed server reports 0. A new backlog takes
  // effect only with the next listen, hence the close and reopen on the same port.
  const quint16 port = m_server.serverPort();
  m_server.close();
  m_server.setListenBacklogSize(backlog);
  return m_server.listen(m_address, port);
}

void PosServerDouble::Listener::pause() {
  if (m_paused || !m_server.isListening()) return;
  m_paused = true;
  if (!relisten(0)) return;
  // Qt must not accept the filler, or its place in the queue would be free for a client again.
  m_server.pauseAccepting();
  // The kernel still completes one connect into a backlog of none; ours take
  // that place, so the next SYN is dropped.
  const bool v6 = m_address.protocol() == QAbstractSocket::IPv6Protocol;
  sockaddr_storage peer{};
  socklen_t length = 0;
  if (v6) {
    auto* in6 = reinterpret_cast<sockaddr_in6*>(&peer);
    in6->sin6_family = AF_INET6;
    in6->sin6_port = htons(m_server.serverPort());
    in6->sin6_addr = in6addr_loopback;
    length = sizeof(sockaddr_in6);
  } else {
    auto* in4 = reinterpret_cast<sockaddr_in*>(&peer);
    in4->sin_family = AF_INET;
    in4->sin_port = htons(m_server.serverPort());
    in4->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    length = sizeof(sockaddr_in);
  }
  for (int i = 0; i < kFillers; ++i) {
    // A blocking socket would hang this thread on the second connect, which gets no reply.
    // SOCK_CLOEXEC keeps child processes from inheriting the descriptor and holding the connection
    // open.
    const int fd = ::socket(v6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) break;
    m_fillers.push_back(fd);
    (void)::connect(fd, reinterpret_cast<sockaddr*>(&peer), length);
  }
  // Only the first filler ever completes; wait (briefly) until it has.
  if (!m_fillers.empty()) {
    // Without the wait, a client that connects right after pause could take the place before the
    // filler does.
    pollfd first{m_fillers.front(), POLLOUT, 0};
    (void)::poll(&first, 1, 1000);
  }
}

void PosServerDouble::Listener::resume() {
  if (!m_paused) return;
  m_paused = false;
  closeFillers();
  // The fresh listening socket accepts again by itself, so no call to undo pauseAccepting is
  // needed.
  relisten(m_defaultBacklog);
}

void PosServerDouble::Listener::closeFillers() {
  for (const int fd : m_fillers) ::close(fd);
  m_fillers.clear();
}

// --- HttpConnection ---

PosServerDouble::HttpConnection::HttpConnection(PosServerDouble& owner, QTcpSocket* socket,
                                                quint64 id, QObject* parent)
    : QObject(parent), m_owner(owner), m_socket(socket), m_id(id) {
  // The set lets heldRequests find the connection, and the destructor takes it out again.
  all().insert(this);
  m_socket->setParent(this);
  // Qt stops reading from the kernel when this fills: a head larger than the
  // cap is refused, and an unread body backs up into the client.
  m_socket->setReadBufferSize(kPosMaxHeadBytes);
  connect(m_socket, &QTcpSocket::readyRead, this, [this] { process(); });
  connect(m_socket, &QTcpSocket::disconnected, this, [this] { onDisconnected(); });
  // Bytes that came before the connect above may have had their readyRead already. The call is
  // queued so that it runs after the constructor has returned, and it is dropped if the connection
  // is deleted first.
  if (m_socket->bytesAvailable() > 0)
    QMetaObject::invokeMethod(
        this, [this] { process(); }, Qt::QueuedConnection);
}

PosServerDouble::HttpConnection::~HttpConnection() {
  all().erase(this);
  // The socket is a child and is deleted after this body has run, so its signals must no longer
  // reach this object. The pointer is null once an upgrade has given the socket away.
  if (m_socket != nullptr) m_socket->disconnect(this);
}

// The set is shared by the whole process, so the count covers the connections of each double alive
// at that moment.
std::size_t PosServerDouble::heldRequests() {
  const auto& all = HttpConnection::all();
  return static_cast<std::size_t>(std::count_if(
      all.begin(), all.end(), [](const HttpConnection* c) { return c->holdsItsRequest(); }));
}

// There is no lock, so connections must be created, counted and destroyed on one thread.
std::set<const PosServerDouble::HttpConnection*>& PosServerDouble::HttpConnection::all() {
  static std::set<const HttpConnection*> connections;
  return connections;
}

bool PosServerDouble::HttpConnection::holdsItsRequest() const {
  return m_state == State::stalled || (m_state == State::answering && m_delay != nullptr);
}

void PosServerDouble::HttpConnection::abortConnection() {
  // Set before the abort, which can emit disconnected at once; onDisconnected would otherwise log
  // a request cut off in the middle.
  m_state = State::closed;
  if (m_socket != nullptr) m_socket->abort();
  deleteLater();
}

// Each step returns true when the state moved on and buffered bytes may serve the next one, so
// pipelined requests are handled in order. While an answer is pending neither branch applies and
// the bytes stay in the socket.
void PosServerDouble::HttpConnection::process() {
  for (;;) {
    bool more = false;
    if (m_state == State::head) {
      more = readHead();
    } else if (m_state == State::body) {
      more = m_chunked ? readChunked() : readBody();
    }
    if (!more) return;
  }
}

bool PosServerDouble::HttpConnection::readHead() {
  // Empty lines before a request line are allowed.
  while (m_socket->bytesAvailable() >= 2 && m_socket->peek(2) == "\r\n") m_socket->skip(2);
  // The head is peeked and not read, so an incomplete one stays buffered until more arrives and an
  // upgrade can pass it on untouched.
  const QByteArray data = m_socket->peek(kPosMaxHeadBytes);
  if (data.isEmpty()) return false;
  const qsizetype end = data.indexOf("\r\n\r\n");
  if (end < 0) {
    // Both outcomes are false. With room left it waits for more bytes; with the read buffer full
    // the end could never arrive, so the request fails.
    return data.size() >= kPosMaxHeadBytes && fail("head too large");
  }

  PosRequest request;
  request.connectionId = m_id;
  request.arrivedAt = m_owner.now();
  bool http10 = false;
  if (QByteArray error = parseHead(data.left(end), request, http10); !error.isEmpty()) {
    return fail(error);
  }

  // A request for /ws without the Upgrade header is handled as an ordinary one.
  if (request.method == "GET" && request.path == QStringLiteral("/ws") &&
      hasToken(request.header("Upgrade"), "websocket")) {
    return upgrade(std::move(request), end + 4);
  }
  m_socket->skip(end + 4);
  return startBody(std::move(request), http10);
}

bool PosServerDouble::HttpConnection::upgrade(PosRequest request, qsizetype headLength) {
  if (const int status = m_owner.m_refuseUpgradesWith; status != 0) {
    // The refusal bypasses startBody and dispatch, so the fields that deliver and finishAnswer
    // read are set here by hand. The connection closes after the answer.
    m_socket->skip(headLength);
    m_owner.m_ws->logRefused(request, status);
    m_request = std::move(request);
    m_closeAfter = true;
    m_state = State::answering;
    deliver(posDetailAnswer(status, "upgrade refused"));
    return false;
  }
  // The WebSocket server reads the handshake itself.
  m_state = State::closed;
  // The signals are cut before the socket changes hands, and a buffer size of 0 lifts the cap that
  // was meant for heads. The pointer is emptied so that the destructor leaves the socket alone.
  m_socket->disconnect(this);
  m_socket->setReadBufferSize(0);
  m_owner.m_ws->adopt(std::exchange(m_socket, nullptr), std::move(request));
  // Deletion waits for the event loop, because process is still running on this object.
  deleteLater();
  return false;
}

bool PosServerDouble::HttpConnection::startBody(PosRequest request, bool http10) {
  m_chunked = false;
  m_remaining = 0;
  if (request.hasHeader("Transfer-Encoding")) {
    // With both headers it would be unclear where the body ends.
    if (request.hasHeader("Content-Length")) return fail("both Content-Length and chunked");
    const QByteArray codings = request.header("Transfer-Encoding");
    // Only the last coding has to be chunked. The body of "gzip, chunked" is accepted and stays
    // compressed.
    if (codings.split(',').back().trimmed().compare("chunked", Qt::CaseInsensitive) != 0)
      return fail("unknown transfer coding");
    m_chunked = true;
    m_chunk = Chunk::size;
  } else if (request.hasHeader("Content-Length")) {
    QByteArray length;
    for (const auto& [name, value] : request.headers) {
      if (name.compare("Content-Length", Qt::CaseInsensitive) != 0) continue;
      // The same length sent twice is accepted, while 5 followed by 6 is refused.
      if (!length.isEmpty() && value != length) return fail("conflicting Content-Length");
      length = value;
    }
    // Twelve digits cannot overflow the conversion below. Signs and lists such as "5, 5" fail the
    // digit test.
    const bool digits =
        length.size() <= 12 &&
        std::all_of(length.begin(), length.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (length.isEmpty() || !digits) return fail("bad Content-Length");
    m_remaining = length.toLongLong();
    if (m_remaining > kPosMaxBodyBytes) return fail("body too large");
  }

  // An HTTP/1.0 connection closes after its answer, even if the client asked to keep it alive.
  m_closeAfter = http10 || hasToken(request.header("Connection"), "close");
  m_request = std::move(request);
  if (m_owner.answerBeforeBody(m_request)) {
    // Nothing reads in this state, so the body stays in the socket and backs up into the client.
    m_state = State::stalled;
    return false;
  }
  m_state = State::body;
  return true;
}

bool PosServerDouble::HttpConnection::readBody() {
  if (m_remaining > 0) {
    // Reads no further than the body, so that the start of a pipelined request stays in the
    // socket. A body of length 0 skips this and is dispatched at once.
    const QByteArray part = m_socket->read(std::min(m_remaining, m_socket->bytesAvailable()));
    if (part.isEmpty()) return false;
    m_request.body += part;
    m_remaining -= part.size();
    if (m_remaining > 0) return false;
  }
  dispatch();
  // True only when the answer is finished and the connection stays open. After a delay or a drip,
  // process is called again from there.
  return m_state == State::head;
}

bool PosServerDouble::HttpConnection::readChunked() {
  // The state goes from size to data to dataEnd and back to size, until a size of 0 leads to
  // trailer. For "4", "abcd", "0" and an empty line, the body is "abcd" and the empty line
  // dispatches it. Each state returns false when its bytes are not there yet and goes on from the
  // same point later.
  for (;;) {
    if (m_chunk == Chunk::data) {
      const QByteArray part = m_socket->read(std::min(m_remaining, m_socket->bytesAvailable()));
      m_request.body += part;
      m_remaining -= part.size();
      if (m_remaining > 0) return false;
      m_chunk = Chunk::dataEnd;
      continue;
    }
    if (m_chunk == Chunk::dataEnd) {
      // Waits for both bytes, since a CR read alone would be lost before its LF came.
      if (m_socket->bytesAvailable() < 2) return false;
      if (m_socket->read(2) != "\r\n") return fail("chunk without its CRLF");
      m_chunk = Chunk::size;
      continue;
    }
    const QByteArray data = m_socket->peek(kMaxChunkLine);
    const qsizetype eol = data.indexOf("\r\n");
    if (eol < 0) {
      return data.size() >= kMaxChunkLine && fail("chunk line too long");
    }
    m_socket->skip(eol + 2);
    const QByteArray line = data.left(eol);
    if (m_chunk == Chunk::trailer) {
      // Trailer fields are read and dropped.
      if (!line.isEmpty()) continue;
      dispatch();
      return m_state == State::head;
    }
    // The limit is what the earlier chunks left of the cap, so many small chunks cannot pass it
    // together.
    const qint64 size = parseChunkSize(line, kPosMaxBodyBytes - m_request.body.size());
    if (size < 0) return fail("bad chunk size");
    m_remaining = size;
    m_chunk = size == 0 ? Chunk::trailer : Chunk::data;
  }
}

void PosServerDouble::HttpConnection::dispatch() {
  m_state = State::answering;
  const PosAnswer answer = m_owner.takeAnswer(m_request);
  if (answer.delay.count() <= 0) {
    deliver(answer);
    return;
  }
  // The answer is captured by value because the wait outlasts this call. The connection may have
  // closed meanwhile, hence the test. Bytes that came during the wait bring no new signal, so
  // process is called for them.
  auto release = [this, answer] {
    if (m_state != State::answering) return;
    deliver(answer);
    if (m_state == State::head) process();
  };
  // With m_timers the handle is kept in m_delay, which holdsItsRequest looks at. The QTimer has
  // this object as its context and does not fire once it is gone.
  if (m_owner.m_timers != nullptr) {
    m_delay = m_owner.m_timers->singleShot(answer.delay, std::move(release));
  } else {
    QTimer::singleShot(answer.delay, this, std::move(release));
  }
}

// Every write is flushed at once: Qt drops unsent bytes when it sees the
// client's end of input, and a client may well send its FIN with its request.
void PosServerDouble::HttpConnection::deliver(const PosAnswer& answer) {
  const bool closeAfter =
      m_closeAfter || hasToken(posHeader(answer.headers, "Connection"), "close");
  const bool withBody = m_request.method != "HEAD";
  switch (answer.fault) {
    case PosAnswer::Fault::none:
      m_socket->write(posAnswerHead(answer, closeAfter) + (withBody ? answer.body : QByteArray()));
      m_socket->flush();
      finishAnswer(closeAfter);
      return;
    case PosAnswer::Fault::stallAfterHead:
      // The head announces the whole body, but none of it follows, so the client is left waiting.
      m_socket->write(posAnswerHead(answer, closeAfter));
      m_socket->flush();
      m_state = State::stalled;
      return;
    case PosAnswer::Fault::stallBeforeBody:
      m_state = State::stalled;
      return;
    case PosAnswer::Fault::closeWithoutAnswer:
      m_state = State::closed;
      m_socket->disconnectFromHost();
      return;
    case PosAnswer::Fault::closeMidBody:
      // Half the body goes out under the full length: 10 bytes announced, 5 sent.
      m_socket->write(posAnswerHead(answer, closeAfter) + answer.body.left(answer.body.size() / 2));
      m_state = State::closed;
      m_socket->disconnectFromHost();
      return;
    case PosAnswer::Fault::reset:
      resetConnection();
      return;
    case PosAnswer::Fault::drip:
      // The rest is sent from a timer, which calls finishAnswer itself at the end.
      drip(answer, closeAfter);
      return;
  }
}

// Returning to the head state reads nothing yet. The caller goes on with process, or returns to
// it, to take up a request that is already buffered.
void PosServerDouble::HttpConnection::finishAnswer(bool closeAfter) {
  m_request = PosRequest{};
  if (closeAfter) {
    m_state = State::closed;
    m_socket->disconnectFromHost();
    return;
  }
  m_state = State::head;
}

// Returns false in each case, so that a reading step can return its result and stop the loop. The
// connection is closed because after a framing error the start of the next request is unknown.
bool PosServerDouble::HttpConnection::fail(QByteArray reason) {
  m_owner.logMalformed(m_id, std::move(reason));
  m_state = State::closed;
  const PosAnswer answer = posDetailAnswer(400, "malformed request");
  m_socket->write(posAnswerHead(answer, true) + answer.body);
  m_socket->flush();
  m_socket->disconnectFromHost();
  return false;
}

// The option is set first, since abort closes the descriptor it applies to.
void PosServerDouble::HttpConnection::resetConnection() {
  // A zero linger turns the close into a RST.
  const linger hard{1, 0};
  ::setsockopt(static_cast<int>(m_socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard,
               sizeof hard);
  m_state = State::closed;
  m_socket->abort();
}

void PosServerDouble::HttpConnection::onDisconnected() {
  // A disconnect counts as malformed only while a request is partly read. A client that hangs up
  // while its answer is pending, or between requests with nothing buffered, is not logged.
  const bool midRequest =
      m_state == State::body || (m_state == State::head && m_socket->bytesAvailable() > 0);
  if (midRequest) m_owner.logMalformed(m_id, "closed in the middle of a request");
  m_state = State::closed;
  deleteLater();
}

}  // namespace test_support
