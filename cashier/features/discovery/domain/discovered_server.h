#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cashier {

/// The device id of a server whose URL the user typed: nothing has told who
/// answers there.
inline constexpr std::string_view kUnknownDeviceId = "unknown";

/// A candidate server, from a scan, a QR code or a typed URL. Only a claim:
/// nothing here has checked that the server answers or who it is.
struct DiscoveredServer {
  std::string baseUrl;
  std::string deviceId;  // kUnknownDeviceId for a typed URL
  std::optional<std::string> branchId;
  std::string displayName;

  bool operator==(const DiscoveredServer&) const = default;
};

/// Whether `url` may become the base of every request to the server: an
/// absolute "http" or "https" URL with a host. Claims from the network and
/// from codes must pass it; Qt would also open "file:" URLs.
[[nodiscard]] bool isServerBaseUrl(std::string_view url);

/// What the screens call a server reached at `url`: the URL's host when the
/// text parses as a URL (possibly empty), else the text itself.
[[nodiscard]] std::string displayNameForUrl(std::string_view url);

}  // namespace cashier
