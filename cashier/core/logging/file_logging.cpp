/*
 * Holds the process's one log writer and its folder behind a mutex, and sets them up at start-up.
 * Installation publishes the folder first, then the running writer, and last logs the DEVICE line
 * through the root logger, which by then reaches the file. An exception on the way ends in one
 * FINE record instead of reaching the caller.
 */
#include "cashier/core/logging/file_logging.h"

#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>

#include <QDesktopServices>
#include <QString>
#include <QUrl>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/logging/device_context.h"
#include "cashier/core/logging/log_file_writer.h"
#include "cashier/core/utils/app_folders.h"
#include "cashier/core/utils/app_version.h"
#include "core/utils/logger.h"

namespace cashier {
namespace {

namespace fs = std::filesystem;

// The one installation of the process.
struct Installed {
  std::mutex mutex;
  std::optional<fs::path> folder;
  std::unique_ptr<LogFileWriter> writer;
};

Installed& installed() {
  static auto* state = new Installed();  // records may still come in at exit
  return *state;
}

void keep(std::optional<fs::path> folder, std::unique_ptr<LogFileWriter> writer) {
  // Declared outside the lock's scope, so the old writer is destroyed after the mutex is released
  // and its unsubscribing and closing hold up nobody who asks for the folder.
  std::unique_ptr<LogFileWriter> replaced;
  {
    std::lock_guard lock(installed().mutex);
    installed().folder = std::move(folder);
    replaced = std::exchange(installed().writer, std::move(writer));
  }
}

}  // namespace

std::optional<fs::path> logsFolderPath() {
  std::lock_guard lock(installed().mutex);
  return installed().folder;
}

QCoro::Task<> installFileLogging() {
  co_await installFileLogging(applicationDataFolder(), core::SystemClock::instance());
}

QCoro::Task<> installFileLogging(std::optional<fs::path> supportFolder, const core::Clock& clock) {
  try {
    if (!supportFolder)
      throw std::runtime_error("the platform gives no application support folder");
    const fs::path folder = *supportFolder / "logs";
    fs::create_directories(folder);
    // Makes the path known before the writer exists, and drops an earlier writer before the sweep.
    keep(folder, nullptr);
    co_await cleanupOldLogs(folder, clock.now());
    const QString version = co_await currentAppVersion();
    auto writer = std::make_unique<LogFileWriter>(
        folder, bootLogHeader(version.toStdString(), clock.now()), clock);
    writer->start();
    // Ownership moves on the next line; this pointer is good only until a later keep() replaces
    // the writer.
    LogFileWriter* started = writer.get();
    keep(folder, std::move(writer));
    const DeviceContext device = co_await DeviceContext::capture();
    if (!device.app.empty() && device.app != "unknown") {
      // The header is written when a file is made, so setting it before the DEVICE record lets a
      // file begun by that record open with version and build.
      started->setHeader(bootLogHeader(device.app, clock.now()));
    }
    core::Logger::get("cashier.device").info(device.bootHeader());
  } catch (...) {
    core::Logger::get("cashier.logging")
        .fine("file logging init skipped: " + describeError(std::current_exception()));
  }
}

void uninstallFileLogging() {
  keep(std::nullopt, nullptr);
}

QCoro::Task<> openLogsFolder() {
  if (const auto folder = logsFolderPath()) co_await openInFileExplorer(*folder);
}

QCoro::Task<> openInFileExplorer(fs::path path) {
  const QUrl url = QUrl::fromLocalFile(QString::fromStdU16String(path.u16string()));
  if (!QDesktopServices::openUrl(url)) {
    throw std::runtime_error("no file explorer opened " + path.string());
  }
  co_return;
}

}  // namespace cashier
