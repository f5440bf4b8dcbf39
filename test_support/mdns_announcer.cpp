/*
 * Listens for multicast DNS queries and answers those that mention one configured service. start()
 * binds the socket and collects the interfaces that joined the group; each arriving datagram is
 * then filtered by its raw bytes, and a match sends the full set of records out on each of those
 * interfaces. Without a successful start() no query arrives.
 */
#include "test_support/mdns_announcer.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

#include "test_support/dns_packet_writer.h"

namespace test_support {

namespace {

const QHostAddress& mdnsGroup() {
  static const QHostAddress group(QStringLiteral("224.0.0.251"));
  return group;
}
constexpr quint16 kMdnsPort = 5353;

// A name as it is written in a packet without compression.
QByteArray wireName(const std::vector<std::string>& labels) {
  QByteArray out;
  for (const auto& label : labels) {
    out.append(static_cast<char>(label.size()));
    out.append(label.data(), static_cast<qsizetype>(label.size()));
  }
  out.append('\0');
  return out;
}

std::vector<std::string> withDomain(std::vector<std::string> name) {
  name.emplace_back("local");
  return name;
}

}  // namespace

MdnsAnnouncer::MdnsAnnouncer(Service service, QObject* parent)
    : QObject(parent), m_service(std::move(service)), m_socket(std::make_unique<QUdpSocket>()) {
  connect(m_socket.get(), &QUdpSocket::readyRead, this, &MdnsAnnouncer::readPending);
}

MdnsAnnouncer::~MdnsAnnouncer() = default;

bool MdnsAnnouncer::start() {
  // Sharing the address lets this socket bind even while another one that shares it holds the
  // port.
  if (!m_socket->bind(QHostAddress::AnyIPv4, kMdnsPort,
                      QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint)) {
    return false;
  }
  for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
    const auto flags = interface.flags();
    if (!flags.testFlag(QNetworkInterface::CanMulticast) ||
        flags.testFlag(QNetworkInterface::IsLoopBack)) {
      continue;
    }
    if (m_socket->joinMulticastGroup(mdnsGroup(), interface)) m_interfaces.push_back(interface);
  }
  return !m_interfaces.isEmpty();
}

std::string MdnsAnnouncer::answer() const {
  using Section = DnsPacketWriter::Section;
  const auto type = withDomain(dnsLabels(m_service.type));
  auto instance = type;
  // The instance goes in whole as one label, so spaces or dots in it do not split it. The host is
  // used as given and must already end in its domain, unlike the type.
  instance.insert(instance.begin(), m_service.instance);
  const auto host = dnsLabels(m_service.host);
  DnsPacketWriter packet;
  packet.ptr(Section::answer, type, instance)
      .srv(Section::additional, instance, m_service.port, host)
      .txt(Section::additional, instance, m_service.txt)
      .a(Section::additional, host, m_service.address);
  return packet.bytes();
}

void MdnsAnnouncer::readPending() {
  const QByteArray typeName = wireName(withDomain(dnsLabels(m_service.type)));
  // Only the length byte and the text are matched, such as 13 and "Branch server", because the
  // rest of the name may be a compression pointer.
  const QByteArray instanceLabel = QByteArray(1, static_cast<char>(m_service.instance.size())) +
                                   QByteArray::fromStdString(m_service.instance);
  const QByteArray hostName = wireName(dnsLabels(m_service.host));
  while (m_socket->hasPendingDatagrams()) {
    const QNetworkDatagram datagram = m_socket->receiveDatagram();
    if (!datagram.isValid()) break;
    // A DNS header takes 12 bytes, and the top bit of its third byte marks a response.
    const QByteArray data = datagram.data();
    // Queries only (the QR bit clear), and only about this service.
    if (data.size() < 12 || (static_cast<uint8_t>(data[2]) & 0x80) != 0) continue;
    if (!data.contains(typeName) && !data.contains(instanceLabel) && !data.contains(hostName)) {
      continue;
    }
    const QByteArray reply = QByteArray::fromStdString(answer());
    for (const auto& interface : m_interfaces) {
      // The outgoing interface is a setting of the socket, so it has to be chosen anew before each
      // write.
      m_socket->setMulticastInterface(interface);
      m_socket->writeDatagram(reply, mdnsGroup(), kMdnsPort);
    }
    // Counts answered queries, not packets: one query answered on two interfaces adds 1.
    ++m_answered;
  }
}

}  // namespace test_support
