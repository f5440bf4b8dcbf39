/*
 * Appends printer commands to the caller's buffer, each a fixed prefix with any arguments behind
 * it. Nothing is sent or remembered here, so the order of commands and the printer's current state
 * are up to the caller.
 */
#include "printing/esc_pos.h"

#include <algorithm>
#include <cstddef>

#include "printing/mono_bitmap.h"

namespace printing {
namespace {

void put(Bytes& out, int byte) {
  out.push_back(static_cast<char>(static_cast<uint8_t>(byte)));
}

// Low byte first: 576 is 0x0240 and goes out as 40 02.
void putWord(Bytes& out, int value) {
  put(out, value & 0xFF);
  put(out, (value >> 8) & 0xFF);
}

}  // namespace

void EscPos::init(Bytes& out) {
  out.append("\x1B\x40", 2);
}

void EscPos::align(Bytes& out, Align alignment) {
  out.append("\x1B\x61", 2);
  put(out, static_cast<int>(alignment));
}

void EscPos::bold(Bytes& out, bool on) {
  out.append("\x1B\x45", 2);
  put(out, on ? 1 : 0);
}

void EscPos::size(Bytes& out, bool doubleWidth, bool doubleHeight) {
  out.append("\x1D\x21", 2);
  // Width sits in the high half of the byte and height in the low, so both on give 0x11.
  put(out, (doubleWidth ? 0x10 : 0) | (doubleHeight ? 0x01 : 0));
}

void EscPos::lineFeed(Bytes& out) {
  out.push_back('\n');
}

void EscPos::feed(Bytes& out, int lines) {
  out.append("\x1B\x64", 2);
  put(out, std::clamp(lines, 0, 255));
}

void EscPos::cut(Bytes& out) {
  out.append("\x1D\x56\x01", 3);
}

void EscPos::codePage(Bytes& out, uint8_t page) {
  out.append("\x1B\x74", 2);
  put(out, page);
}

void EscPos::leftMargin(Bytes& out, int dots) {
  out.append("\x1D\x4C", 2);
  putWord(out, std::clamp(dots, 0, 0xFFFF));
}

void EscPos::rasterImage(Bytes& out, const MonoBitmap& image) {
  if (image.empty()) return;
  const auto rowBytes = static_cast<size_t>(image.rowBytes());
  const auto* bits = reinterpret_cast<const char*>(image.bits().data());
  // A height of 600 gives bands of 255, 255 and 90 rows, each with its own header.
  for (int top = 0; top < image.height(); top += kMaxBandRows) {
    const int rows = std::min(kMaxBandRows, image.height() - top);
    // The length is explicit because the command ends in a zero byte, where a C string would stop.
    out.append("\x1D\x76\x30\x00", 4);
    putWord(out, image.rowBytes());
    putWord(out, rows);
    out.append(bits + static_cast<size_t>(top) * rowBytes, static_cast<size_t>(rows) * rowBytes);
  }
}

}  // namespace printing
