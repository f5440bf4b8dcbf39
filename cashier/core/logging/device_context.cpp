/*
 * Gathers what the DEVICE line tells of the machine, the system, the build and the screen.
 * capture() reads Qt's system and application values into optionals, and from() turns them into
 * plain texts without asking the system itself, so its fallbacks can be tried with made-up input.
 * bootHeader() joins those texts with the screen, which is read anew at each call and is not kept
 * in the context.
 */
#include "cashier/core/logging/device_context.h"

#include <cmath>
#include <cstdio>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSysInfo>
#include <QThread>
#include <QWindow>

#include "cashier/build_info/app_info.h"

namespace cashier {
namespace {

std::optional<DeviceContext::SystemInfo> readSystem() {
  const QString product = QSysInfo::prettyProductName();
  // Either sign of an unrecognised product gives none; from() then builds the os text from the
  // kernel type and version, which capture() hands over separately.
  if (QSysInfo::productType() == QStringLiteral("unknown") || product.isEmpty()) {
    return std::nullopt;
  }
  return DeviceContext::SystemInfo{product.toStdString(), QSysInfo::kernelType().toStdString(),
                                   QSysInfo::kernelVersion().toStdString()};
}

std::optional<DeviceContext::PackageInfo> readPackage() {
  // What main gave the application object; nothing before that.
  const QString version = QCoreApplication::applicationVersion();
  if (version.isEmpty()) return std::nullopt;
  return DeviceContext::PackageInfo{version.toStdString(), appBuildNumber().toStdString()};
}

}  // namespace

QCoro::Task<DeviceContext> DeviceContext::capture() {
  co_return from(readSystem(), readPackage(), QSysInfo::kernelType().toStdString(),
                 QSysInfo::kernelVersion().toStdString());
}

DeviceContext DeviceContext::from(const std::optional<SystemInfo>& system,
                                  const std::optional<PackageInfo>& package,
                                  const std::string& kernelType, const std::string& kernelVersion) {
  DeviceContext context;
  if (system) {
    context.model = system->productName;
    context.brand = system->kernelType;
    context.os = system->productName + " (build " + system->kernelVersion + ")";
  } else {
    context.model = "unknown";
    context.brand = "unknown";
    context.os = kernelType + " " + kernelVersion;
  }
  // Version "1.103.13" and build "7" become "1.103.13+7". installFileLogging() compares with this
  // same "unknown", so the two must change together.
  context.app = package ? package->version + "+" + package->buildNumber : "unknown";
  return context;
}

std::string DeviceContext::bootHeader() const {
  return "DEVICE model=" + model + " brand=" + brand + " os=" + os + " app=" + app + " " +
         screenSnapshotLine();
}

std::string screenSnapshotLine() {
  const auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  // Toolkit messages may come from any thread; windows are read only on theirs.
  if (app == nullptr || QThread::currentThread() != app->thread()) return "screen=unknown";
  const QWindowList windows = QGuiApplication::topLevelWindows();
  if (windows.isEmpty()) return "screen=unknown";
  const QWindow* view = windows.first();
  const double ratio = view->devicePixelRatio();
  // Written as a negation so that NaN is turned away along with zero and negative ratios.
  if (!(ratio > 0)) return "screen=unknown";
  // Qt's window size is in logical pixels already: physical size / ratio.
  return formatScreen(view->width(), view->height(), ratio);
}

std::string formatScreen(double width, double height, double ratio) {
  char dpr[32];
  // A ratio of 1.25 is an exact tie in binary and prints as "1.2", since printf rounds it to the
  // even digit.
  std::snprintf(dpr, sizeof dpr, "%.1f", ratio);
  // A square window counts as landscape.
  return "screen=" + std::to_string(std::lround(width)) + "x" +
         std::to_string(std::lround(height)) + " dpr=" + dpr +
         " orient=" + (width >= height ? "landscape" : "portrait");
}

}  // namespace cashier
