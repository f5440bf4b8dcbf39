#pragma once

#include <filesystem>
#include <optional>

#include <QCoro/QCoroTask>

#include "core/utils/clock.h"

namespace cashier {

/// The logs folder ("logs" in the application support folder) once file
/// logging is installed; none before, and when the folder could not be made.
std::optional<std::filesystem::path> logsFolderPath();

/// Makes the logs folder, sweeps old days, starts the file writer with the
/// boot header and logs the DEVICE line. Never fails: without a logs folder
/// the till logs to standard output only (FINE "file logging init skipped").
QCoro::Task<> installFileLogging();
/// The same over another support folder and clock (tests).
QCoro::Task<> installFileLogging(std::optional<std::filesystem::path> supportFolder,
                                 const core::Clock& clock);
/// Stops the installed writer and forgets the folder; for tests, since the
/// till keeps its writer until the process ends.
void uninstallFileLogging();

/// Opens the logs folder in the file explorer; nothing without one.
QCoro::Task<> openLogsFolder();
/// Opens `path` with the system's handler of local folders. Throws when none
/// takes it; the caller's error boundary reports that.
QCoro::Task<> openInFileExplorer(std::filesystem::path path);

}  // namespace cashier
