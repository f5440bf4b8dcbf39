// The multicast DNS decoder and what a browse learns from its answers, fed
// with packets made here; nothing is sent.
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cashier/features/discovery/data/dns_message.h"
#include "cashier/features/discovery/data/mdns_service_browser.h"
#include "test_support/dns_packet_writer.h"

namespace cashier {
namespace {

using test_support::dnsLabels;
using test_support::DnsPacketWriter;
using Section = DnsPacketWriter::Section;

// Both the PTR name that announcements carry and the type each table browses for, so a packet
// counts for a table when its PTR has this owner.
const DnsName kType = dnsLabels("_ravelt-pos._tcp.local");

// The instance goes in front as one label, spaces and all: "Branch server" becomes {"Branch
// server", "_ravelt-pos", "_tcp", "local"}.
DnsName instanceName(const std::string& instance) {
  DnsName name = kType;
  name.insert(name.begin(), instance);
  return name;
}

// What a server announces: the PTR, then SRV, TXT and its host's address.
DnsPacketWriter announcement(const std::string& instance = "Branch server",
                             std::vector<std::string> txt = {"deviceId=srv-1", "branchId=b-1"}) {
  DnsPacketWriter packet;
  // The tests rely on this order and split: records 0 to 3 are PTR, SRV, TXT and A, and the header
  // counts one answer and three additional records.
  packet.ptr(Section::answer, kType, instanceName(instance))
      .srv(Section::additional, instanceName(instance), 8080, dnsLabels("pos-1.local"))
      .txt(Section::additional, instanceName(instance), std::move(txt))
      .a(Section::additional, dnsLabels("pos-1.local"), {192, 168, 1, 9});
  return packet;
}

// One table takes the packets in order, so a later one can add to or withdraw what an earlier one
// said. A packet the decoder refuses is skipped, and looks the same here as one with nothing to
// say.
std::vector<BrowsedService> browse(const std::vector<std::string>& packets) {
  MdnsServiceTable table(kType);
  for (const auto& bytes : packets) {
    if (auto message = decodeDnsMessage(bytes)) table.apply(*message);
  }
  return table.services();
}

TEST(DnsDecoder, ReadsAnAnnouncementWithAndWithoutCompression) {
  for (const bool compressed : {true, false}) {
    SCOPED_TRACE(compressed ? "compressed" : "plain");
    const auto message = decodeDnsMessage(announcement().compress(compressed).bytes());
    ASSERT_TRUE(message);
    EXPECT_TRUE(message->isResponse);
    // Fatal, because the lines below index the records.
    ASSERT_EQ(message->records.size(), 4U);
    const auto& ptr = message->records[0];
    EXPECT_TRUE(sameDnsName(ptr.name, kType));
    EXPECT_EQ(ptr.target, instanceName("Branch server"));
    EXPECT_EQ(message->records[1].port, 8080);
    EXPECT_EQ(message->records[1].target, dnsLabels("pos-1.local"));
    EXPECT_EQ(message->records[2].texts,
              (std::vector<std::string>{"deviceId=srv-1", "branchId=b-1"}));
    EXPECT_EQ(message->records[3].address, (std::vector<uint8_t>{192, 168, 1, 9}));
  }
}

TEST(DnsDecoder, IgnoresMalformedPackets) {
  const std::string good = announcement().bytes();
  const auto withByte = [](std::string bytes, size_t at, char value) {
    bytes[at] = value;
    return bytes;
  };
  // The header takes 12 bytes, so the first name starts at offset 12 with its length byte. 63 is
  // 0x3F, the longest label; 64 is 0x40, whose top bits 01 mark neither a plain label (00) nor a
  // pointer (11).
  std::string longLabel = DnsPacketWriter().question({std::string(63, 'x')}, 12).bytes();
  longLabel[12] = 64;  // the label's length byte, now past the limit
  // A name that points at itself, and one whose pointer points forward.
  std::string loop = DnsPacketWriter().question({"a"}, 12).bytes();
  // The name "a" takes three bytes, 01 'a' 00, at offsets 12 to 14. C0 0C in their place is a
  // pointer to offset 12, the pointer's own position, so following it would not end.
  loop.replace(12, 3, "\xC0\x0C");
  std::string forward = DnsPacketWriter().question({"a"}, 12).bytes();
  // 0x0E is offset 14, the byte just after the pointer. That is the zero high byte of type 12,
  // which would pass for an empty name, so it is the direction that has to be refused.
  forward.replace(12, 3, "\xC0\x0E");
  std::string tooLong;
  {
    // Labels of 60 are legal by themselves; it is the total, 305 and the closing zero, that breaks
    // the limit.
    DnsPacketWriter::Name name(5, std::string(60, 'n'));  // 5 × 61 bytes > 255
    tooLong = DnsPacketWriter().question(name, 12).bytes();
  }
  std::string badA = DnsPacketWriter().a(Section::answer, {"h"}, {1, 2, 3, 4}).bytes();
  // The address fills the last four bytes, and the low byte of the data length stands just before
  // them, at size - 5.
  badA[badA.size() - 5] = 5;  // the data length says 5 for 4 address bytes
  std::string shortTxt = DnsPacketWriter().txt(Section::answer, {"h"}, {"deviceId=x"}).bytes();
  // "deviceId=x" has ten characters, so its length byte is at size - 11. It goes from 10 to 20
  // while the record's data length stays 11.
  shortTxt[shortTxt.size() - 11] = 20;  // a character string longer than its record

  // Byte 7 is the low half of the answer count and byte 11 that of the additional count. Two
  // answers claimed make the decoder look for a fifth record; two additional ones leave the
  // address record over at the end, which is refused too. The cut at 20 falls inside the first
  // label, whose characters run from 13 to 23.
  const std::vector<std::pair<const char*, std::string>> cases{
      {"empty", ""},
      {"only half a header", good.substr(0, 6)},
      {"cut in a name", good.substr(0, 20)},
      {"cut in the last record", good.substr(0, good.size() - 1)},
      {"a count that claims more", withByte(good, 7, 2)},
      {"a count that claims less", withByte(good, 11, 2)},
      {"a label over 63 bytes", longLabel},
      {"a pointer that loops", loop},
      {"a pointer that points forward", forward},
      {"a name over 255 bytes", tooLong},
      {"an A record of five bytes", badA},
      {"a TXT string past its record", shortTxt},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(decodeDnsMessage(bytes).has_value());
  }
}

TEST(MdnsServiceTable, ResolvesAnInstanceFromOneAnnouncementInAnyOrder) {
  DnsPacketWriter reversed;
  // The address comes before the SRV that names its host, and in capitals, so the table has to
  // keep early records and match host names without regard to case.
  reversed.a(Section::answer, dnsLabels("POS-1.local"), {192, 168, 1, 9})
      .txt(Section::answer, instanceName("Branch server"), {"deviceId=srv-1", "flag", "=x"})
      .srv(Section::answer, instanceName("Branch server"), 8080, dnsLabels("pos-1.local"))
      .ptr(Section::answer, kType, instanceName("Branch server"));
  for (const auto& bytes : {announcement().bytes(), reversed.bytes()}) {
    const auto services = browse({bytes});
    ASSERT_EQ(services.size(), 1U);
    const auto& s = services.front();
    EXPECT_EQ(s.name, "Branch server");
    EXPECT_EQ(s.port, 8080);
    ASSERT_TRUE(s.addresses);
    EXPECT_EQ(*s.addresses, std::vector<QHostAddress>{QHostAddress(QStringLiteral("192.168.1.9"))});
    ASSERT_TRUE(s.txt);
    EXPECT_EQ(s.txt->at("deviceId"), std::optional<std::string>("srv-1"));
  }
  // at() throws for a missing key, so this tells "flag" sent without "=" (present, no value) from
  // a key that was not sent.
  EXPECT_EQ(browse({reversed.bytes()}).front().txt->at("flag"), std::nullopt);
}

TEST(MdnsServiceTable, IgnoresQueriesOtherServicesAndSaysGoodbye) {
  DnsPacketWriter query(false);
  query.ptr(Section::answer, kType, instanceName("Spoof"));  // a known answer in a query
  DnsPacketWriter other;
  // The first PTR belongs to another service type. The second has the right type but two labels in
  // front of it, where an instance name is exactly one.
  other.ptr(Section::answer, dnsLabels("_printer._tcp.local"), dnsLabels("P._printer._tcp.local"))
      .ptr(Section::answer, kType, dnsLabels("two.labels._ravelt-pos._tcp.local"));
  DnsPacketWriter goodbye;
  // A time to live of 0 withdraws the instance that an earlier announcement gave.
  goodbye.ptr(Section::answer, kType, instanceName("Branch server"), 0);

  EXPECT_TRUE(browse({query.bytes(), other.bytes()}).empty());
  // Both instances name the same host and port and still count as two, since the instance name
  // tells them apart.
  EXPECT_EQ(browse({announcement().bytes(), announcement("Second").bytes()}).size(), 2U);
  EXPECT_TRUE(browse({announcement().bytes(), goodbye.bytes()}).empty());
}

TEST(MdnsServiceTable, AsksForWhatIsMissing) {
  DnsPacketWriter ptrOnly;
  ptrOnly.ptr(Section::answer, kType, instanceName("A"));
  DnsPacketWriter srv;
  srv.srv(Section::answer, instanceName("A"), 8080, dnsLabels("a.local"));
  MdnsServiceTable table(kType);
  const auto asked = [&] {
    std::vector<std::pair<DnsName, uint16_t>> out;
    for (const auto& q : table.questions()) out.emplace_back(q.name, q.type);
    return out;
  };
  using Q = std::vector<std::pair<DnsName, uint16_t>>;
  EXPECT_EQ(asked(), (Q{{kType, 12}}));
  table.apply(*decodeDnsMessage(ptrOnly.bytes()));
  // The PTR gives an instance name and nothing more, so its SRV (33) and TXT (16) are asked for
  // too, while the PTR question (12) stays.
  EXPECT_EQ(asked(), (Q{{kType, 12}, {instanceName("A"), 33}, {instanceName("A"), 16}}));
  table.apply(*decodeDnsMessage(srv.bytes()));
  // With the SRV in, its question is gone and the host it named needs an address (1). No TXT has
  // come, so that one is still asked.
  EXPECT_EQ(asked(), (Q{{kType, 12}, {instanceName("A"), 16}, {dnsLabels("a.local"), 1}}));

  // The query goes out as a plain DNS query the decoder reads back.
  const auto query = decodeDnsMessage(encodeDnsQuery(table.questions()));
  ASSERT_TRUE(query);
  EXPECT_FALSE(query->isResponse);
  EXPECT_EQ(query->questions.size(), 3U);
}

// Mutated announcements: whatever comes through the decoder is well-formed,
// and the rest is ignored. Worth running under the sanitizers.
TEST(DnsDecoder, SurvivesTenThousandMutatedPackets) {
  // mt19937 gives the same numbers for the same seed, so a failing packet comes up again on the
  // next run and the count at the end does not vary.
  std::mt19937 random(20240917);
  const std::vector<std::string> seeds{announcement().bytes(),
                                       announcement().compress(false).bytes(),
                                       announcement("Ünïcode", {"deviceId=\xff"}).bytes()};
  int ignored = 0;
  for (int i = 0; i < 10000; ++i) {
    std::string bytes = seeds[i % seeds.size()];
    const int edits = 1 + static_cast<int>(random() % 4);
    // A cut at 0 leaves an empty packet, and the remainder by a size of zero below would be
    // undefined.
    for (int e = 0; e < edits && !bytes.empty(); ++e) {
      const size_t at = random() % bytes.size();
      switch (random() % 4) {
        case 0:
          bytes[at] = static_cast<char>(random());
          break;
        case 1:
          // 0xC0 to 0xFF open a compression pointer, so this edit reaches the pointer rules more
          // often than plain random bytes would.
          bytes[at] = static_cast<char>(0xC0 | (random() & 0x3F));
          break;
        case 2:
          bytes.resize(at);
          break;
        default:
          bytes.insert(at, 1, static_cast<char>(random()));
          break;
      }
    }
    const auto message = decodeDnsMessage(bytes);
    if (!message) {
      ++ignored;
      continue;
    }
    for (const auto& r : message->records) {
      // Counts the name as it is sent: the closing zero, then a length byte and the characters of
      // each label. kType comes to 1 + 12 + 5 + 6 = 24.
      size_t wire = 1;
      for (const auto& label : r.name) {
        ASSERT_FALSE(label.empty());
        ASSERT_LE(label.size(), 63U);
        wire += label.size() + 1;
      }
      ASSERT_LE(wire, 255U);
    }
    MdnsServiceTable table(kType);
    table.apply(*message);
    for (const auto& s : table.services()) ASSERT_FALSE(s.name.empty());
  }
  EXPECT_GT(ignored, 5000) << "most mutations break a packet";
}

}  // namespace
}  // namespace cashier
