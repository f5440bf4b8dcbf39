#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

/// A DNS name as labels; `dnsLabels("_ravelt-pos._tcp.local")` splits at the
/// dots (an instance name with dots in it goes in as one label by hand).
std::vector<std::string> dnsLabels(std::string_view dotted);

/// Builds DNS and multicast DNS packets: what the mDNS announcer sends, and
/// the well-formed start of the packets that decoder tests then break.
///
///     DnsPacketWriter packet;
///     packet.ptr(Section::answer, dnsLabels("_ravelt-pos._tcp.local"), instance);
///     packet.srv(Section::additional, instance, 8080, dnsLabels("pos.local"));
///     std::string bytes = packet.bytes();
///
/// Names are compressed against earlier ones unless `compress(false)`.
class DnsPacketWriter {
 public:
  using Name = std::vector<std::string>;
  enum class Section { answer, authority, additional };

  static constexpr uint16_t kPtr = 12;
  static constexpr uint16_t kSrv = 33;
  static constexpr uint16_t kTxt = 16;
  static constexpr uint16_t kA = 1;
  static constexpr uint16_t kAaaa = 28;

  explicit DnsPacketWriter(bool response = true, uint16_t id = 0);

  DnsPacketWriter& compress(bool on);
  DnsPacketWriter& question(Name name, uint16_t type, uint16_t klass = 1);
  DnsPacketWriter& ptr(Section section, Name name, Name target, uint32_t ttl = 120);
  DnsPacketWriter& srv(Section section, Name name, uint16_t port, Name host, uint32_t ttl = 120);
  /// Each text is one character string ("deviceId=srv-1"); bytes as given.
  DnsPacketWriter& txt(Section section, Name name, std::vector<std::string> texts,
                       uint32_t ttl = 4500);
  DnsPacketWriter& a(Section section, Name name, std::array<uint8_t, 4> address,
                     uint32_t ttl = 120);
  DnsPacketWriter& aaaa(Section section, Name name, std::array<uint8_t, 16> address,
                        uint32_t ttl = 120);

  /// The packet, counts in its header from what was added.
  [[nodiscard]] std::string bytes() const;

 private:
  struct Item {
    enum class Data { raw, name, srv } data = Data::raw;
    Name name;
    uint16_t type = 0;
    uint16_t klass = 1;
    uint32_t ttl = 0;
    std::string raw;  // the record data, or the SRV head before its host
    Name dataName;    // PTR target or SRV host
  };
  DnsPacketWriter& add(Section section, Item item);
  DnsPacketWriter& address(Section section, Name name, uint16_t type, std::string bytes,
                           uint32_t ttl);

  bool m_response;
  uint16_t m_id;
  bool m_compress = true;
  std::vector<Item> m_questions;
  std::vector<Item> m_sections[3];
};

}  // namespace test_support
