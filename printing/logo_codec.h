#pragma once

// Logos travel as {"width", "height", "bitsBase64"} (the server's answer and
// the till's cache) and reach the renderers as the logo map {"width",
// "height", "bits"}: rows of (width + 7) / 8 bytes, the leftmost dot in the
// highest bit.

#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "printing/mono_bitmap.h"

namespace printing {

/// The tallest logo printed, in rows.
inline constexpr int kMaxLogoRows = 2000;

/// The logo map of a wire logo: width and height whole numbers above 0, and
/// base64 bits of at least height × ((width + 7) / 8) bytes, of which exactly
/// that many are kept. None for anything else, bad base64 included.
[[nodiscard]] std::optional<nlohmann::ordered_json> decodeLogoBitsFromWire(
    const nlohmann::json& value);
[[nodiscard]] std::optional<nlohmann::ordered_json> decodeLogoBitsFromWire(
    const nlohmann::ordered_json& value);

/// The wire form of a logo map: width and height above 0 and "bits" a list of
/// bytes (0 to 255) give {"width", "height", "bitsBase64"}; none otherwise.
[[nodiscard]] std::optional<nlohmann::ordered_json> encodeLogoBitsForWire(
    const nlohmann::json& logo);
[[nodiscard]] std::optional<nlohmann::ordered_json> encodeLogoBitsForWire(
    const nlohmann::ordered_json& logo);

/// The image of a logo map as a renderer prints it: none unless width and
/// height are above 0, the width is at most `maxWidth` dots, the height at most
/// `kMaxLogoRows`, and "bits" holds at least the image's bytes, each 0 to 255.
[[nodiscard]] std::optional<MonoBitmap> logoBitmap(const nlohmann::ordered_json& logo,
                                                   int maxWidth);

}  // namespace printing
