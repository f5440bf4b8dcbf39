/*
 * Collects questions and records in memory and turns them into a packet only in bytes(), grouped
 * by section whatever order they were added in. The builders store finished record data in an
 * Item, but keep a PTR target or SRV host as labels, because its compressed form depends on where
 * it lands in the packet. One name writer serves the whole packet, so a name can point back into
 * an earlier section.
 */
#include "test_support/dns_packet_writer.h"

#include <map>

namespace test_support {

namespace {

// High byte first, as DNS requires: 0x1234 is written as 12 34.
void put16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v >> 8));
  out.push_back(static_cast<char>(v & 0xFF));
}

void put32(std::string& out, uint32_t v) {
  put16(out, static_cast<uint16_t>(v >> 16));
  put16(out, static_cast<uint16_t>(v & 0xFFFF));
}

// Writes names, pointing at an earlier copy of each suffix when allowed.
class NameWriter {
 public:
  explicit NameWriter(bool compress) : m_compress(compress) {}

  // Looks up the whole rest of the name before writing each label. With "a.local" written at
  // offset 12, "local" is remembered at 14, so "b.local" becomes the label "b" and the pointer
  // 0xC000 | 14 = 0xC00E. `out` has to be the packet from its first byte, since offsets count from
  // there.
  void write(std::string& out, const std::vector<std::string>& name) {
    for (size_t i = 0; i < name.size(); ++i) {
      const std::vector<std::string> suffix(name.begin() + static_cast<std::ptrdiff_t>(i),
                                            name.end());
      if (m_compress) {
        const auto known = m_offsets.find(suffix);
        if (known != m_offsets.end()) {
          put16(out, static_cast<uint16_t>(0xC000 | known->second));
          // A pointer ends the name, so no zero byte follows it.
          return;
        }
        // A pointer has 14 bits for its offset, so suffixes too far into the packet are not
        // remembered.
        if (out.size() < 0x3FFF) m_offsets.emplace(suffix, out.size());
      }
      // One length byte, whose top two bits mark a pointer; a label therefore has to stay within
      // 63 bytes.
      out.push_back(static_cast<char>(name[i].size()));
      out += name[i];
    }
    out.push_back('\0');
  }

 private:
  bool m_compress;
  std::map<std::vector<std::string>, size_t> m_offsets;
};

}  // namespace

// A dot at the end adds no label: "local." gives just "local". Empty input gives no labels, which
// is written as the root name, a single zero byte.
std::vector<std::string> dnsLabels(std::string_view dotted) {
  std::vector<std::string> labels;
  while (!dotted.empty()) {
    const size_t dot = dotted.find('.');
    labels.emplace_back(dotted.substr(0, dot));
    if (dot == std::string_view::npos) break;
    dotted.remove_prefix(dot + 1);
  }
  return labels;
}

DnsPacketWriter::DnsPacketWriter(bool response, uint16_t id) : m_response(response), m_id(id) {}

DnsPacketWriter& DnsPacketWriter::compress(bool on) {
  m_compress = on;
  return *this;
}

// Only name, type and class of the Item are written for a question.
DnsPacketWriter& DnsPacketWriter::question(Name name, uint16_t type, uint16_t klass) {
  Item item;
  item.name = std::move(name);
  item.type = type;
  item.klass = klass;
  m_questions.push_back(std::move(item));
  return *this;
}

DnsPacketWriter& DnsPacketWriter::add(Section section, Item item) {
  m_sections[static_cast<int>(section)].push_back(std::move(item));
  return *this;
}

DnsPacketWriter& DnsPacketWriter::ptr(Section section, Name name, Name target, uint32_t ttl) {
  Item item;
  item.data = Item::Data::name;
  item.name = std::move(name);
  item.type = kPtr;
  item.ttl = ttl;
  item.dataName = std::move(target);
  return add(section, std::move(item));
}

DnsPacketWriter& DnsPacketWriter::srv(Section section, Name name, uint16_t port, Name host,
                                      uint32_t ttl) {
  Item item;
  item.data = Item::Data::srv;
  item.name = std::move(name);
  item.type = kSrv;
  item.ttl = ttl;
  put16(item.raw, 0);  // priority
  put16(item.raw, 0);  // weight
  put16(item.raw, port);
  item.dataName = std::move(host);
  return add(section, std::move(item));
}

DnsPacketWriter& DnsPacketWriter::txt(Section section, Name name, std::vector<std::string> texts,
                                      uint32_t ttl) {
  Item item;
  item.name = std::move(name);
  item.type = kTxt;
  item.ttl = ttl;
  // Each text gets a one-byte length, so "a=1" becomes 03 61 3D 31 and a text can hold at most 255
  // bytes.
  for (const auto& text : texts) {
    item.raw.push_back(static_cast<char>(text.size()));
    item.raw += text;
  }
  return add(section, std::move(item));
}

DnsPacketWriter& DnsPacketWriter::address(Section section, Name name, uint16_t type,
                                          std::string bytes, uint32_t ttl) {
  Item item;
  item.name = std::move(name);
  item.type = type;
  item.ttl = ttl;
  item.raw = std::move(bytes);
  return add(section, std::move(item));
}

DnsPacketWriter& DnsPacketWriter::a(Section section, Name name, std::array<uint8_t, 4> address,
                                    uint32_t ttl) {
  // `this->` is needed because the parameter `address` hides the method of that name.
  return this->address(section, std::move(name), kA, std::string(address.begin(), address.end()),
                       ttl);
}

DnsPacketWriter& DnsPacketWriter::aaaa(Section section, Name name, std::array<uint8_t, 16> address,
                                       uint32_t ttl) {
  return this->address(section, std::move(name), kAaaa, std::string(address.begin(), address.end()),
                       ttl);
}

std::string DnsPacketWriter::bytes() const {
  std::string out;
  put16(out, m_id);
  put16(out, m_response ? 0x8400 : 0);  // a response is authoritative
  put16(out, static_cast<uint16_t>(m_questions.size()));
  // The header lists the counts as answer, authority, additional, so the order of the Section
  // values, which index this array, must not change.
  for (const auto& section : m_sections) put16(out, static_cast<uint16_t>(section.size()));
  // New on each call, so bytes() can be called again after more records were added.
  NameWriter names(m_compress);
  for (const auto& q : m_questions) {
    names.write(out, q.name);
    put16(out, q.type);
    put16(out, q.klass);
  }
  for (const auto& section : m_sections) {
    for (const auto& r : section) {
      names.write(out, r.name);
      put16(out, r.type);
      put16(out, r.klass);
      put32(out, r.ttl);
      // The length is known only once the names are compressed, so two bytes are reserved and
      // filled in afterwards. Subtracting 2 leaves out the field itself: an IPv4 address grows the
      // packet by 6 from here and gets length 4.
      const size_t lengthAt = out.size();
      put16(out, 0);
      out += r.raw;
      // For SRV the host follows priority, weight and port; for PTR `raw` is empty and the target
      // is all the data.
      if (r.data != Item::Data::raw) names.write(out, r.dataName);
      const size_t length = out.size() - lengthAt - 2;
      out[lengthAt] = static_cast<char>(length >> 8);
      out[lengthAt + 1] = static_cast<char>(length & 0xFF);
    }
  }
  return out;
}

}  // namespace test_support
