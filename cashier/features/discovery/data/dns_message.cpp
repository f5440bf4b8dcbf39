/*
 * Decodes a raw DNS packet into questions and records, and compares names without regard to ASCII
 * case. decodeDnsMessage() drives a bounds-checked Reader over header, questions and records, and
 * readRecordData() decodes the data by record type. They share the Reader's position, so fields
 * must be read in wire order. The first read that fails discards the whole message: a caller gets
 * a complete one or none.
 */
#include "cashier/features/discovery/data/dns_message.h"

#include <algorithm>

namespace cashier {

namespace {

// Six 16-bit fields: the id, the flags and four counts.
constexpr size_t kHeaderSize = 12;
constexpr size_t kMaxLabel = 63;
constexpr size_t kMaxNameWire = 255;
constexpr uint16_t kClassMask = 0x7FFF;
constexpr uint16_t kResponseFlag = 0x8000;

char lowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Reads within the packet only; every read reports whether the bytes were there.
class Reader {
 public:
  explicit Reader(std::string_view packet) : m_packet(packet) {}

  [[nodiscard]] size_t position() const { return m_pos; }
  [[nodiscard]] bool atEnd() const { return m_pos == m_packet.size(); }

  // The position moves on even when the read fails and may then lie past the end. That is why
  // bytes() and skip() clamp it before subtracting; otherwise the unsigned difference would wrap
  // to a huge remainder.
  bool u8(uint8_t& out) { return byteAt(m_pos++, out); }

  bool u16(uint16_t& out) {
    uint8_t hi = 0;
    uint8_t lo = 0;
    if (!u8(hi) || !u8(lo)) return false;
    // High byte first: 0x01 0x2C gives 300.
    out = static_cast<uint16_t>((hi << 8) | lo);
    return true;
  }

  bool u32(uint32_t& out) {
    uint16_t hi = 0;
    uint16_t lo = 0;
    if (!u16(hi) || !u16(lo)) return false;
    out = (static_cast<uint32_t>(hi) << 16) | lo;
    return true;
  }

  bool bytes(size_t count, std::string& out) {
    if (count > m_packet.size() - std::min(m_pos, m_packet.size())) return false;
    out.assign(m_packet.substr(m_pos, count));
    m_pos += count;
    return true;
  }

  bool skip(size_t count) {
    if (count > m_packet.size() - std::min(m_pos, m_packet.size())) return false;
    m_pos += count;
    return true;
  }

  // A name at the current position, following compression pointers. Each
  // pointer must point before the label run it interrupts, so no chain of
  // pointers can loop.
  bool name(DnsName& out) {
    out.clear();
    size_t wireLength = 1;  // the root label
    size_t at = m_pos;
    size_t runStart = m_pos;
    bool jumped = false;
    for (;;) {
      uint8_t length = 0;
      if (!byteAt(at, length)) return false;
      if ((length & 0xC0) == 0xC0) {
        uint8_t low = 0;
        if (!byteAt(at + 1, low)) return false;
        // The low 14 bits are an offset from the start of the packet: 0xC0 0x0C points at byte 12.
        const size_t target = (static_cast<size_t>(length & 0x3F) << 8) | low;
        if (target >= runStart) return false;
        // Only the first pointer moves the reader, because the name ends right after it in the
        // record, wherever its labels continue. With that pointer at byte 30, reading resumes at
        // 32.
        if (!jumped) m_pos = at + 2;
        jumped = true;
        at = runStart = target;
        continue;
      }
      if ((length & 0xC0) != 0) return false;  // the reserved label kinds
      if (length == 0) {
        if (!jumped) m_pos = at + 1;
        return true;
      }
      if (length > kMaxLabel) return false;
      // Each label costs its length plus one byte. Three labels of 63 and one of 61 come to 1 +
      // 192 + 62 = 255 and pass; four of 63 come to 257 and fail.
      wireLength += length + 1U;
      if (wireLength > kMaxNameWire) return false;
      if (at + 1 + length > m_packet.size()) return false;
      out.emplace_back(m_packet.substr(at + 1, length));
      at += 1 + length;
    }
  }

 private:
  bool byteAt(size_t at, uint8_t& out) const {
    if (at >= m_packet.size()) return false;
    out = static_cast<uint8_t>(m_packet[at]);
    return true;
  }

  std::string_view m_packet;
  size_t m_pos = 0;
};

bool readRecordData(Reader& reader, DnsRecord& record, size_t dataLength) {
  // Comparing with this end catches data that runs into the next record while still inside the
  // packet. TXT data of 5 bytes whose string claims 6 leaves the position at end + 2 and is
  // refused.
  const size_t end = reader.position() + dataLength;
  switch (static_cast<DnsType>(record.type)) {
    case DnsType::a:
    case DnsType::aaaa: {
      const size_t size = record.type == static_cast<uint16_t>(DnsType::a) ? 4 : 16;
      if (dataLength != size) return false;
      std::string raw;
      if (!reader.bytes(size, raw)) return false;
      record.address.assign(raw.begin(), raw.end());
      return true;
    }
    case DnsType::ptr:
      return reader.name(record.target) && reader.position() == end;
    case DnsType::srv: {
      uint16_t priority = 0;
      uint16_t weight = 0;
      return reader.u16(priority) && reader.u16(weight) && reader.u16(record.port) &&
             reader.name(record.target) && reader.position() == end;
    }
    case DnsType::txt:
      while (reader.position() < end) {
        uint8_t length = 0;
        std::string text;
        if (!reader.u8(length) || !reader.bytes(length, text)) return false;
        record.texts.push_back(std::move(text));
      }
      return reader.position() == end;
    default:
      // Skipping by the announced length keeps the reader aligned with the next record.
      return reader.skip(dataLength);
  }
}

}  // namespace

bool sameDnsName(const DnsName& a, const DnsName& b) {
  return std::equal(
      a.begin(), a.end(), b.begin(), b.end(), [](const std::string& x, const std::string& y) {
        return std::equal(x.begin(), x.end(), y.begin(), y.end(),
                          [](char p, char q) { return lowerAscii(p) == lowerAscii(q); });
      });
}

std::optional<DnsMessage> decodeDnsMessage(std::string_view packet) {
  if (packet.size() < kHeaderSize) return std::nullopt;
  Reader reader(packet);
  DnsMessage message;
  uint16_t flags = 0;
  uint16_t counts[4] = {};
  if (!reader.u16(message.id) || !reader.u16(flags)) return std::nullopt;
  for (auto& count : counts) {
    if (!reader.u16(count)) return std::nullopt;
  }
  message.isResponse = (flags & kResponseFlag) != 0;

  for (uint16_t i = 0; i < counts[0]; ++i) {
    DnsQuestion question;
    if (!reader.name(question.name) || !reader.u16(question.type) || !reader.u16(question.klass)) {
      return std::nullopt;
    }
    // 0x8001 becomes 1, so the class can be compared directly.
    question.klass &= kClassMask;
    message.questions.push_back(std::move(question));
  }
  const size_t recordCount = size_t{counts[1]} + counts[2] + counts[3];
  // Nothing is reserved from the announced counts; one that is too high fails at the first record
  // that is not there.
  for (size_t i = 0; i < recordCount; ++i) {
    DnsRecord record;
    uint16_t dataLength = 0;
    if (!reader.name(record.name) || !reader.u16(record.type) || !reader.u16(record.klass) ||
        !reader.u32(record.ttl) || !reader.u16(dataLength)) {
      return std::nullopt;
    }
    record.klass &= kClassMask;
    if (!readRecordData(reader, record, dataLength)) return std::nullopt;
    message.records.push_back(std::move(record));
  }
  // Bytes beyond what the counts announce mean the counts lie.
  if (!reader.atEnd()) return std::nullopt;
  return message;
}

}  // namespace cashier
