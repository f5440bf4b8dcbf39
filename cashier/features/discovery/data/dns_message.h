#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cashier {

/// A domain name as its labels, without the empty root label. Labels are
/// raw bytes: an instance name may hold dots and blanks.
using DnsName = std::vector<std::string>;

/// Whether two names are the same, with ASCII letters compared without case.
[[nodiscard]] bool sameDnsName(const DnsName& a, const DnsName& b);

enum class DnsType : uint16_t { a = 1, ptr = 12, txt = 16, aaaa = 28, srv = 33, any = 255 };

struct DnsQuestion {
  DnsName name;
  uint16_t type = 0;
  uint16_t klass = 0;  // without the multicast unicast-response bit
};

/// One resource record. The data of the types discovery needs is decoded;
/// other types keep only their head.
struct DnsRecord {
  DnsName name;
  uint16_t type = 0;
  uint16_t klass = 0;  // without the multicast cache-flush bit
  uint32_t ttl = 0;
  DnsName target;                  // PTR: the name pointed at; SRV: the host
  uint16_t port = 0;               // SRV
  std::vector<std::string> texts;  // TXT: its character strings
  std::vector<uint8_t> address;    // A: 4 bytes; AAAA: 16 bytes
};

/// A decoded DNS message; answers, authorities and additionals in one list,
/// in packet order.
struct DnsMessage {
  uint16_t id = 0;
  bool isResponse = false;
  std::vector<DnsQuestion> questions;
  std::vector<DnsRecord> records;
};

/// Decodes a packet from the network. None for anything malformed: a packet
/// cut short or longer than its counts say, a label over 63 bytes, a name
/// over 255 bytes, a compression pointer that does not point back, record
/// data that does not fill its length exactly.
[[nodiscard]] std::optional<DnsMessage> decodeDnsMessage(std::string_view packet);

}  // namespace cashier
