#pragma once

#include <optional>
#include <string>

#include <QCoro/QCoroTask>

namespace cashier {

/// The machine, system and application a log was written on, for the DEVICE
/// line at start-up.
struct DeviceContext {
  std::string model;
  std::string brand;
  std::string os;
  std::string app;  // version + "+" + build number

  /// What the system tells of itself; none when it cannot be read.
  struct SystemInfo {
    std::string productName;
    std::string kernelType;
    std::string kernelVersion;
  };
  struct PackageInfo {
    std::string version;
    std::string buildNumber;
  };

  /// Reads this machine and application; never fails.
  static QCoro::Task<DeviceContext> capture();
  /// The texts from what could be read: "unknown" for what could not.
  static DeviceContext from(const std::optional<SystemInfo>& system,
                            const std::optional<PackageInfo>& package,
                            const std::string& kernelType, const std::string& kernelVersion);

  /// "DEVICE model=… brand=… os=… app=… screen=…".
  [[nodiscard]] std::string bootHeader() const;
};

/// The size of the application's first window in logical pixels, its pixel
/// ratio and orientation; "screen=unknown" without a window.
std::string screenSnapshotLine();

/// "screen=1280x720 dpr=1.5 orient=landscape": sizes rounded half away from
/// zero, the ratio with one decimal.
std::string formatScreen(double width, double height, double ratio);

}  // namespace cashier
