/*
 * Browses for services over multicast DNS, sending queries on the usable network interfaces and
 * gathering the answers into a table of service instances. Each browse owns its socket and table.
 * A timer repeats the query at growing intervals, and the table decides what to ask from what it
 * still lacks; arriving packets are decoded and applied to it. The caller polls services() for the
 * current state. Starting throws when the network cannot be used, and stopping keeps what was
 * found.
 */
#include "cashier/features/discovery/data/mdns_service_browser.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QUdpSocket>

#include "cashier/core/time/timer_factory.h"
#include "core/utils/logger.h"

namespace cashier {

namespace {

using namespace std::chrono_literals;

constexpr uint16_t kClassIn = 1;
// The waits run 1, 2, 4, 8, 16, 32 and then 60 s, as 64 is capped. A browse of 8 s therefore asks
// at about 0, 1, 3 and 7 s.
constexpr auto kFirstRequery = 1s;
constexpr auto kLongestRequery = 60s;

const core::Logger& logger() {
  return core::Logger::get("cashier.discovery");
}

uint16_t typeCode(DnsType type) {
  return static_cast<uint16_t>(type);
}

DnsName splitName(std::string_view dotted) {
  DnsName labels;
  while (!dotted.empty()) {
    const size_t dot = dotted.find('.');
    labels.emplace_back(dotted.substr(0, dot));
    if (dot == std::string_view::npos) break;
    dotted.remove_prefix(dot + 1);
  }
  return labels;
}

void put16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v >> 8));
  out.push_back(static_cast<char>(v & 0xFF));
}

// Needs 4 or 16 bytes, which decodeDnsMessage() ensures for A and AAAA records: the pointer
// constructor reads 16 bytes without knowing the vector's size. Each byte is widened first, since
// shifting a promoted int by 24 could overflow.
QHostAddress addressOf(const std::vector<uint8_t>& bytes) {
  if (bytes.size() == 4) {
    return QHostAddress((quint32{bytes[0]} << 24) | (quint32{bytes[1]} << 16) |
                        (quint32{bytes[2]} << 8) | quint32{bytes[3]});
  }
  return QHostAddress(bytes.data());
}

// TXT character strings as key=value entries; a key given twice keeps its first value.
std::map<std::string, std::optional<std::string>> txtEntries(
    const std::vector<std::string>& texts) {
  std::map<std::string, std::optional<std::string>> entries;
  for (const auto& text : texts) {
    const size_t equals = text.find('=');
    const std::string key = text.substr(0, equals);
    if (key.empty()) continue;
    if (equals == std::string::npos) {
      // A key without '=' is kept apart from one with an empty value: "a" gives none, "a=" an
      // empty string and "a=b=c" the value "b=c".
      entries.try_emplace(key, std::nullopt);
    } else {
      entries.try_emplace(key, text.substr(equals + 1));
    }
  }
  return entries;
}

QList<QNetworkInterface> multicastInterfaces() {
  QList<QNetworkInterface> usable;
  for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
    const auto flags = interface.flags();
    if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning) ||
        !flags.testFlag(QNetworkInterface::CanMulticast) ||
        flags.testFlag(QNetworkInterface::IsLoopBack)) {
      continue;
    }
    const auto entries = interface.addressEntries();
    if (std::any_of(entries.begin(), entries.end(), [](const QNetworkAddressEntry& e) {
          return e.ip().protocol() == QAbstractSocket::IPv4Protocol;
        })) {
      usable.push_back(interface);
    }
  }
  return usable;
}

class MdnsBrowse final : public ServiceBrowse {
 public:
  MdnsBrowse(std::shared_ptr<TimerFactory> timers, MdnsServiceBrowser::Options options,
             DnsName serviceName)
      : m_timers(std::move(timers)),
        m_options(std::move(options)),
        m_table(std::move(serviceName)),
        m_socket(std::make_unique<QUdpSocket>()) {
    m_interfaces = multicastInterfaces();
    if (m_interfaces.isEmpty()) throw std::runtime_error("no network interface can multicast");
    // Sharing lets this socket bind while another mDNS program or browse on the machine shares the
    // same port.
    if (!m_socket->bind(QHostAddress::AnyIPv4, m_options.port,
                        QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint)) {
      throw std::runtime_error("cannot bind UDP port " + std::to_string(m_options.port) + ": " +
                               m_socket->errorString().toStdString());
    }
    QList<QNetworkInterface> joined;
    for (const auto& interface : m_interfaces) {
      if (m_socket->joinMulticastGroup(m_options.group, interface)) joined.push_back(interface);
    }
    if (joined.isEmpty()) {
      throw std::runtime_error("cannot join the multicast group: " +
                               m_socket->errorString().toStdString());
    }
    // Only joined interfaces are kept, so that ask() sends where answers can be heard and stop()
    // leaves just the groups that were joined. One success is enough to go on.
    m_interfaces = joined;
    QObject::connect(m_socket.get(), &QUdpSocket::readyRead, m_socket.get(),
                     [this] { readPending(); });
    ask();
  }

  ~MdnsBrowse() override { stop(); }
  MdnsBrowse(const MdnsBrowse&) = delete;
  MdnsBrowse& operator=(const MdnsBrowse&) = delete;

  [[nodiscard]] std::vector<BrowsedService> services() const override { return m_table.services(); }

  void stop() override {
    // stop() may run twice, as the destructor calls it after a caller has. The timer goes first so
    // that no query falls due on a closed socket. m_table is untouched, so services() still gives
    // the last state.
    m_requery.reset();
    if (!m_socket) return;
    for (const auto& interface : m_interfaces) {
      m_socket->leaveMulticastGroup(m_options.group, interface);
    }
    m_socket.reset();
  }

 private:
  void ask() {
    if (!m_socket) return;
    const QByteArray query = QByteArray::fromStdString(encodeDnsQuery(m_table.questions()));
    for (const auto& interface : m_interfaces) {
      // A socket has one outgoing multicast interface at a time, so it is switched before each
      // send. A failed send is logged and the next interface is still tried.
      m_socket->setMulticastInterface(interface);
      if (m_socket->writeDatagram(query, m_options.group, m_options.port) != query.size()) {
        logger().fine("mDNS query on " + interface.name().toStdString() +
                      " failed: " + m_socket->errorString().toStdString());
      }
    }
    m_requery = m_timers->singleShot(m_nextQuery, [this] { ask(); });
    m_nextQuery = std::min<TimerFactory::Duration>(m_nextQuery * 2, kLongestRequery);
  }

  void readPending() {
    // Qt does not signal readyRead again for datagrams left unread, so the loop must drain them. A
    // malformed packet is skipped and the next one still read.
    while (m_socket && m_socket->hasPendingDatagrams()) {
      const QNetworkDatagram datagram = m_socket->receiveDatagram();
      if (!datagram.isValid()) break;
      const QByteArray data = datagram.data();
      if (auto message = decodeDnsMessage(std::string_view(data.constData(), data.size()))) {
        m_table.apply(*message);
      }
    }
  }

  std::shared_ptr<TimerFactory> m_timers;
  MdnsServiceBrowser::Options m_options;
  MdnsServiceTable m_table;
  std::unique_ptr<QUdpSocket> m_socket;
  QList<QNetworkInterface> m_interfaces;
  std::unique_ptr<Timer> m_requery;
  TimerFactory::Duration m_nextQuery = kFirstRequery;
};

}  // namespace

MdnsServiceTable::MdnsServiceTable(DnsName serviceName) : m_serviceName(std::move(serviceName)) {}

MdnsServiceTable::Instance* MdnsServiceTable::find(const DnsName& name) {
  const auto it = std::find_if(m_instances.begin(), m_instances.end(),
                               [&](const Instance& i) { return sameDnsName(i.name, name); });
  return it == m_instances.end() ? nullptr : &*it;
}

void MdnsServiceTable::apply(const DnsMessage& message) {
  // Drops queries, including this browse's own when multicast loops them back.
  if (!message.isResponse) return;
  // Instances first, then what resolves them, then the hosts' addresses:
  // one answer usually carries all of it, in any order.
  for (const DnsType pass : {DnsType::ptr, DnsType::srv, DnsType::txt, DnsType::a}) {
    // If an address record stands ahead of the SRV in a packet, a single pass would lose the
    // address, because no instance has that host yet. The last pass takes AAAA records too.
    for (const auto& record : message.records) {
      if (record.klass != kClassIn) continue;
      const bool isAddress =
          record.type == typeCode(DnsType::a) || record.type == typeCode(DnsType::aaaa);
      if (pass == DnsType::a ? isAddress : record.type == typeCode(pass)) applyRecord(record);
    }
  }
}

void MdnsServiceTable::applyRecord(const DnsRecord& record) {
  switch (static_cast<DnsType>(record.type)) {
    case DnsType::ptr: {
      if (!sameDnsName(record.name, m_serviceName)) return;
      // An instance is one label in front of the service's name.
      const DnsName& instance = record.target;
      if (instance.size() != m_serviceName.size() + 1 ||
          !sameDnsName(DnsName(instance.begin() + 1, instance.end()), m_serviceName)) {
        return;
      }
      // A TTL of 0 is a goodbye and withdraws the instance. A repeated announcement leaves a known
      // instance alone, so its port, TXT and addresses survive.
      if (record.ttl == 0) {
        std::erase_if(m_instances,
                      [&](const Instance& i) { return sameDnsName(i.name, instance); });
      } else if (find(instance) == nullptr) {
        m_instances.push_back(Instance{instance, std::nullopt, {}, std::nullopt, {}});
      }
      return;
    }
    case DnsType::srv:
      if (Instance* instance = find(record.name)) {
        instance->port = record.port;
        // Addresses belong to the host, so a new host voids the old ones, while an SRV repeated
        // for the same host keeps them. The test must come before host is overwritten.
        if (!sameDnsName(instance->host, record.target)) instance->addresses.clear();
        instance->host = record.target;
      }
      return;
    case DnsType::txt:
      if (Instance* instance = find(record.name)) instance->txt = txtEntries(record.texts);
      return;
    case DnsType::a:
    case DnsType::aaaa:
      for (auto& instance : m_instances) {
        // Several instances may share one host, so the loop does not stop at the first match. The
        // empty check matters because the root name decodes to no labels and would equal the host
        // of an unresolved instance.
        if (instance.host.empty() || !sameDnsName(instance.host, record.name)) continue;
        const QHostAddress address = addressOf(record.address);
        if (std::find(instance.addresses.begin(), instance.addresses.end(), address) ==
            instance.addresses.end()) {
          instance.addresses.push_back(address);
        }
      }
      return;
    default:
      return;
  }
}

std::vector<BrowsedService> MdnsServiceTable::services() const {
  std::vector<BrowsedService> out;
  out.reserve(m_instances.size());
  for (const auto& instance : m_instances) {
    BrowsedService service;
    // front() is valid because applyRecord() admits only names with one label more than the
    // service's.
    service.name = instance.name.front();
    service.port = instance.port;
    service.txt = instance.txt;
    if (!instance.addresses.empty()) service.addresses = instance.addresses;
    out.push_back(std::move(service));
  }
  return out;
}

std::vector<DnsQuestion> MdnsServiceTable::questions() const {
  // The PTR question is always asked, so instances that appear later are found. One instance with
  // port and host but neither TXT nor address adds two, making three in all; a fully resolved one
  // adds none.
  std::vector<DnsQuestion> questions{{m_serviceName, typeCode(DnsType::ptr), kClassIn}};
  for (const auto& instance : m_instances) {
    if (!instance.port) questions.push_back({instance.name, typeCode(DnsType::srv), kClassIn});
    if (!instance.txt) questions.push_back({instance.name, typeCode(DnsType::txt), kClassIn});
    if (!instance.host.empty() && instance.addresses.empty()) {
      questions.push_back({instance.host, typeCode(DnsType::a), kClassIn});
    }
  }
  return questions;
}

std::string encodeDnsQuery(const std::vector<DnsQuestion>& questions) {
  std::string out;
  put16(out, 0);  // id
  put16(out, 0);  // a standard query
  put16(out, static_cast<uint16_t>(questions.size()));
  for (int section = 0; section < 3; ++section) put16(out, 0);
  for (const auto& question : questions) {
    for (const auto& label : question.name) {
      // Each label follows its length, and a zero byte ends the name: {"a", "local"} takes 2 + 6 +
      // 1 = 9 bytes, or 13 with type and class.
      out.push_back(static_cast<char>(label.size()));
      out += label;
    }
    out.push_back('\0');
    put16(out, question.type);
    put16(out, question.klass);
  }
  return out;
}

MdnsServiceBrowser::MdnsServiceBrowser(std::shared_ptr<TimerFactory> timers)
    : MdnsServiceBrowser(std::move(timers), Options{}) {}

MdnsServiceBrowser::MdnsServiceBrowser(std::shared_ptr<TimerFactory> timers, Options options)
    : m_timers(std::move(timers)), m_options(std::move(options)) {}

std::unique_ptr<ServiceBrowse> MdnsServiceBrowser::startBrowse(std::string_view serviceType) {
  DnsName name = splitName(serviceType);
  const DnsName domain = splitName(m_options.domain);
  // The domain's labels go last: type "a.b" in domain "local" gives {"a", "b", "local"}.
  name.insert(name.end(), domain.begin(), domain.end());
  return std::make_unique<MdnsBrowse>(m_timers, m_options, std::move(name));
}

}  // namespace cashier
