#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QHostAddress>

namespace cashier {

/// One service as a browse currently knows it; what it has not resolved yet
/// is none.
struct BrowsedService {
  std::string name;  // the instance name; empty when it has none
  std::optional<int> port;
  /// TXT entries by key: the value's bytes, none for a key without "=".
  std::optional<std::map<std::string, std::optional<std::string>>> txt;
  std::optional<std::vector<QHostAddress>> addresses;
};

/// A running browse of one service type. Dropping it stops it too.
class ServiceBrowse {
 public:
  virtual ~ServiceBrowse() = default;
  /// The services found so far, resolved as far as they are.
  [[nodiscard]] virtual std::vector<BrowsedService> services() const = 0;
  /// Ends the browse; may throw, which the caller logs and ignores.
  virtual void stop() = 0;
};

/// Browses the local network for a service type ("_ravelt-pos._tcp"), with
/// resolution and address look-up, on the UI loop.
class ServiceBrowser {
 public:
  virtual ~ServiceBrowser() = default;
  /// Throws when the browse cannot start.
  [[nodiscard]] virtual std::unique_ptr<ServiceBrowse> startBrowse(
      std::string_view serviceType) = 0;
};

}  // namespace cashier
