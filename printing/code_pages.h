#pragma once

// The single-byte code pages a printer may be set to, each with the number
// ESC t selects it by.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace printing {

/// One code page: bytes below 0x80 are ASCII, the upper 128 follow `upper`.
struct CodePage {
  std::string_view name;  // "cp437", "cp866", "cp1252", "cp1251", "latin1"
  uint8_t escPosPage;     // the n of ESC t n
  std::array<char32_t, 128> upper;

  /// The character a byte prints as; none for a byte the page leaves empty.
  [[nodiscard]] std::optional<char32_t> decode(uint8_t byte) const;
  /// The byte of a character; none when the page lacks it.
  [[nodiscard]] std::optional<uint8_t> encode(char32_t cp) const;
};

/// Every page, in one table.
[[nodiscard]] std::span<const CodePage> codePages();

/// The page of an encoding name (trimmed, any case); none for "utf-8" and for
/// names this table does not hold.
[[nodiscard]] const CodePage* findCodePage(std::string_view name);

}  // namespace printing
