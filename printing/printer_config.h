#pragma once

// A printer described once: who it prints for, how its bytes reach it and
// how they are rendered, with the JSON form that is also the stored value of
// the till's own printer.

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json_fwd.hpp>

#include "core/enums/wire_enum.h"

namespace printing {

/// Which jobs go to a printer when a job names none.
enum class PrinterRole { receipt, kitchen, bar, label };

/// ESC/POS text, or a raster image of monospace text.
enum class PrinterRenderMode { escpos, raster };

}  // namespace printing

namespace core {

template <>
struct EnumTraits<printing::PrinterRole> {
  static constexpr std::string_view kTypeName = "PrinterRole";
  static constexpr std::array<std::string_view, 4> kNames{"receipt", "kitchen", "bar", "label"};
  static constexpr auto kWire = kNames;
};

template <>
struct EnumTraits<printing::PrinterRenderMode> {
  static constexpr std::string_view kTypeName = "PrinterRenderMode";
  static constexpr std::array<std::string_view, 2> kNames{"escpos", "raster"};
  static constexpr auto kWire = kNames;
};

}  // namespace core

namespace printing {

/// A raw TCP socket to the printer, as a rule port 9100.
struct TcpPrinterTransport {
  std::string host;
  int64_t port = 9100;
  std::chrono::milliseconds connectTimeout{4000};

  /// {"type": "tcp", "host", "port", "connectTimeoutMs"}.
  [[nodiscard]] nlohmann::ordered_json toJson() const;
  bool operator==(const TcpPrinterTransport&) const = default;
};

/// A queue of the system's print spooler, by its name.
struct SystemPrinterTransport {
  std::string queue;

  /// {"type": "system", "queue"}, also for a printer read from "usb" or "path".
  [[nodiscard]] nlohmann::ordered_json toJson() const;
  bool operator==(const SystemPrinterTransport&) const = default;
};

/// Prints nothing.
struct NoopPrinterTransport {
  /// {"type": "noop"}.
  [[nodiscard]] nlohmann::ordered_json toJson() const;
  bool operator==(const NoopPrinterTransport&) const = default;
};

/// How bytes reach a printer: one of the three kinds.
class PrinterTransportConfig {
 public:
  using Kind = std::variant<TcpPrinterTransport, SystemPrinterTransport, NoopPrinterTransport>;

  // Implicit, so that a printer is written with its transport as it is.
  PrinterTransportConfig(TcpPrinterTransport tcp) : m_kind(std::move(tcp)) {}
  PrinterTransportConfig(SystemPrinterTransport system) : m_kind(std::move(system)) {}
  PrinterTransportConfig(NoopPrinterTransport noop) : m_kind(noop) {}

  /// Reads the transport object by its "type": "tcp", "system" (or "usb",
  /// read the same) or "noop". Any other type, absent or null, throws
  /// std::invalid_argument "Unknown printer transport type: " and the value
  /// ("null" when absent); a missing required key or a value of the wrong
  /// kind throws std::invalid_argument too.
  [[nodiscard]] static PrinterTransportConfig fromJson(const nlohmann::ordered_json& json);
  [[nodiscard]] nlohmann::ordered_json toJson() const;

  [[nodiscard]] const Kind& kind() const { return m_kind; }
  /// The transport when it is of kind `T`, else null.
  template <class T>
  [[nodiscard]] const T* as() const {
    return std::get_if<T>(&m_kind);
  }

  bool operator==(const PrinterTransportConfig&) const = default;

 private:
  Kind m_kind;
};

/// One printer. Immutable; the JSON form leaves out "stationId" and
/// "userFontSize" when not set, "leftMarginDots" when 0 and "renderMode"
/// when escpos.
struct PrinterConfig {
  std::string id;
  std::string name;
  PrinterRole role = PrinterRole::receipt;
  /// The kitchen station it prints for, named on kitchen tickets.
  std::optional<std::string> stationId;
  PrinterTransportConfig transport = NoopPrinterTransport{};
  /// A code page name for the ESC/POS renderer, or "utf-8".
  std::string encoding = "utf-8";
  /// Above 58 counts as wide paper.
  int64_t paperWidthMm = 80;
  int64_t leftMarginDots = 0;
  PrinterRenderMode renderMode = PrinterRenderMode::escpos;
  /// The size of the downloadable Cyrillic font.
  std::optional<int64_t> userFontSize;

  /// Reads the JSON form: numbers of any kind truncate to whole ones, absent
  /// or null keys take their defaults, and a render mode that is not one of
  /// the names exactly is escpos. Throws std::invalid_argument "Unknown
  /// printer role: " and the value for a role that is not one of the names
  /// exactly, and std::invalid_argument naming the key for a missing required
  /// key or a value of the wrong kind.
  [[nodiscard]] static PrinterConfig fromJson(const nlohmann::ordered_json& json);
  [[nodiscard]] nlohmann::ordered_json toJson() const;

  bool operator==(const PrinterConfig&) const = default;
};

}  // namespace printing
