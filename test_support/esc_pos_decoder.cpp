/*
 * Walks once through a printer byte stream and rebuilds what it prints. run() hands ESC and GS to
 * their handlers, which check that the arguments are there, change the style or settings or add an
 * item, and move m_pos past the command; printable bytes gather in m_line until a line feed makes
 * them a text item. Problems in the stream are recorded as errors rather than thrown, and after
 * most of them decoding goes on.
 */
#include "test_support/esc_pos_decoder.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "core/utils/text.h"
#include "printing/code_pages.h"

namespace test_support {
namespace {

using printing::EscPos;
using Kind = DecodedPrint::Kind;

// For one use only, as run() moves the result out. It views the bytes without copying them, so
// they have to outlive it.
class Decoder {
 public:
  explicit Decoder(std::string_view bytes) : m_bytes(bytes) {}

  DecodedPrint run() {
    while (m_pos < m_bytes.size()) {
      const uint8_t b = byte(m_pos);
      if (b == 0x1B) {
        escCommand();
      } else if (b == 0x1D) {
        gsCommand();
      } else if (b == '\n') {
        ++m_pos;
        endLine();
      } else if (b < 0x20 || b == 0x7F) {
        error("stray control byte " + std::to_string(b));
        ++m_pos;
      } else {
        // A line takes the style in force at its first character; a change in mid-line shows only
        // from the next line.
        if (m_line.empty()) m_lineStyle = m_style;
        m_line.push_back(static_cast<char>(b));
        ++m_pos;
      }
      if (m_pos > m_bytes.size()) break;
    }
    // The leftover text still becomes an item, so a test sees it along with the error.
    if (!m_line.empty()) {
      error("text not ended by a line feed");
      endLine();
    }
    return std::move(m_out);
  }

 private:
  [[nodiscard]] uint8_t byte(size_t at) const { return static_cast<uint8_t>(m_bytes[at]); }

  void error(std::string text) { m_out.errors.push_back(std::move(text)); }

  /// The `n` argument bytes after a command's `opLength` bytes, or none when
  /// the stream ends first.
  bool has(size_t opLength, size_t n) {
    // With m_pos 10, `opLength` 2 and `n` 1 the stream has to hold at least 13 bytes. If it is
    // shorter, m_pos goes to the end, which stops run(), so handlers can simply return.
    if (m_pos + opLength + n <= m_bytes.size()) return true;
    error("command cut short at byte " + std::to_string(m_pos));
    m_pos = m_bytes.size();
    return false;
  }

  void push(Kind kind, int lines = 0) {
    m_lastBandEnd = std::string_view::npos;
    DecodedPrint::Item item;
    item.kind = kind;
    item.lines = lines;
    m_out.items.push_back(std::move(item));
  }

  void escCommand() {
    if (!has(1, 1)) return;
    const uint8_t op = byte(m_pos + 1);
    switch (op) {
      case '@':
        m_style = {};
        m_pos += 2;
        return;
      case 'a':
        if (!has(2, 1)) return;
        // The low two bits make 1 and the digit '1' (0x31) the same; 3 is capped to 2, the last
        // alignment.
        m_style.align = static_cast<EscPos::Align>(std::min<uint8_t>(byte(m_pos + 2) & 0x03, 2));
        m_pos += 3;
        return;
      case 'E':
        if (!has(2, 1)) return;
        // Only the lowest bit counts, so the digits '0' and '1' work like 0 and 1.
        m_style.bold = (byte(m_pos + 2) & 1) != 0;
        m_pos += 3;
        return;
      case 'd':
        if (!has(2, 1)) return;
        push(Kind::feed, byte(m_pos + 2));
        m_pos += 3;
        return;
      case 't':
        if (!has(2, 1)) return;
        m_out.codePage = byte(m_pos + 2);
        // Cleared first, so that after an unknown page text is kept as raw bytes instead of being
        // read through the previous page.
        m_page = nullptr;
        for (const auto& page : printing::codePages()) {
          if (page.escPosPage == *m_out.codePage) {
            m_page = &page;
            break;
          }
        }
        if (!m_page) error("unknown code page " + std::to_string(*m_out.codePage));
        m_pos += 3;
        return;
      case 'B':
        if (!has(2, 2)) return;
        push(Kind::beep);
        m_pos += 4;
        return;
      case 'p':
        if (!has(2, 3)) return;
        push(Kind::drawer);
        m_pos += 5;
        return;
      default:
        // Only the two command bytes are skipped. Arguments of an unknown command are then read as
        // text or commands, so one such command can lead to further errors.
        error("unknown command ESC " + std::to_string(op));
        m_pos += 2;
    }
  }

  void gsCommand() {
    if (!has(1, 1)) return;
    const uint8_t op = byte(m_pos + 1);
    switch (op) {
      case '!':
        if (!has(2, 1)) return;
        // Our renderers double both or neither.
        m_style.large = byte(m_pos + 2) != 0;
        m_pos += 3;
        return;
      case 'V': {
        if (!has(2, 1)) return;
        const uint8_t m = byte(m_pos + 2);
        // These two forms carry a feed byte after the mode, which makes the command 4 bytes long
        // instead of 3.
        const bool withFeed = m == 65 || m == 66;
        if (withFeed && !has(3, 1)) return;
        push(Kind::cut);
        m_pos += withFeed ? 4 : 3;
        return;
      }
      case 'L':
        if (!has(2, 2)) return;
        // Low byte first: 0x10 0x01 is 0x0110, or 272 dots.
        m_out.leftMarginDots = byte(m_pos + 2) | (byte(m_pos + 3) << 8);
        m_pos += 4;
        return;
      case 'v':
        rasterBand();
        return;
      default:
        error("unknown command GS " + std::to_string(op));
        m_pos += 2;
    }
  }

  // Reads an 8-byte header, with row bytes and row count low byte first, then the pixels. For 48
  // bytes by 24 rows the band is 384 dots wide, its data takes 1152 bytes and m_pos moves on by
  // 1160.
  void rasterBand() {
    if (!has(2, 6)) return;
    if (byte(m_pos + 2) != '0') {
      error("GS v without 0");
      m_pos += 3;
      return;
    }
    const int rowBytes = byte(m_pos + 4) | (byte(m_pos + 5) << 8);
    const int rows = byte(m_pos + 6) | (byte(m_pos + 7) << 8);
    const size_t size = static_cast<size_t>(rowBytes) * static_cast<size_t>(rows);
    const size_t start = m_pos;
    if (!has(8, size)) return;
    const auto* data = reinterpret_cast<const uint8_t*>(m_bytes.data() + m_pos + 8);
    printing::MonoBitmap band(rowBytes * 8, rows, std::vector<uint8_t>(data, data + size));
    m_pos += 8 + size;
    // Bands are joined only if this one starts exactly where the last one ended and has the same
    // width. Other items reset m_lastBandEnd, so the last item is then the image to extend.
    if (m_lastBandEnd == start && !m_out.items.empty() &&
        m_out.items.back().image.width() == band.width()) {
      auto& item = m_out.items.back();
      item.image.appendRows(band);
      ++item.bands;
    } else {
      DecodedPrint::Item item;
      item.kind = Kind::image;
      item.image = std::move(band);
      item.bands = 1;
      m_out.items.push_back(std::move(item));
    }
    m_lastBandEnd = m_pos;
  }

  void endLine() {
    DecodedPrint::Item item;
    item.kind = Kind::text;
    // An empty line has no first character, and m_lineStyle would still hold the style of an
    // earlier line.
    item.style = m_line.empty() ? m_style : m_lineStyle;
    // The whole line is read through the page in force at its line feed.
    if (!m_page) {
      item.text = m_line;
    } else {
      for (const char c : m_line) {
        const auto cp = m_page->decode(static_cast<uint8_t>(c));
        if (!cp) error("byte " + std::to_string(static_cast<uint8_t>(c)) + " has no character");
        // U+FFFD takes the place of a byte without a character, so the rest of the line keeps its
        // position.
        core::appendUtf8(item.text, cp.value_or(0xFFFD));
      }
    }
    m_line.clear();
    m_lastBandEnd = std::string_view::npos;
    m_out.items.push_back(std::move(item));
  }

  std::string_view m_bytes;
  size_t m_pos = 0;
  DecodedPrint m_out;
  printing::LineStyle m_style;
  printing::LineStyle m_lineStyle;
  std::string m_line;
  const printing::CodePage* m_page = nullptr;
  // npos equals no real position, so the next band starts a new image.
  size_t m_lastBandEnd = std::string_view::npos;
};

}  // namespace

std::vector<std::string> DecodedPrint::textLines() const {
  std::vector<std::string> lines;
  for (const Item& item : items) {
    if (item.kind == Kind::text) lines.push_back(item.text);
  }
  return lines;
}

// The pointers lead into `items` and hold only while this object lives and the list is unchanged.
std::vector<const DecodedPrint::Item*> DecodedPrint::images() const {
  std::vector<const Item*> found;
  for (const Item& item : items) {
    if (item.kind == Kind::image) found.push_back(&item);
  }
  return found;
}

int DecodedPrint::count(Kind kind) const {
  return static_cast<int>(
      std::count_if(items.begin(), items.end(), [&](const Item& i) { return i.kind == kind; }));
}

DecodedPrint decodeEscPos(std::string_view bytes) {
  return Decoder(bytes).run();
}

}  // namespace test_support
