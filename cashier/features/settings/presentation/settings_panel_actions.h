#pragma once

#include <functional>

#include <QColor>
#include <QCoro/QCoroTask>

#include "cashier/features/settings/domain/pos_settings.h"

namespace cashier {

class Consumer;
class SidePanelFrame;

/// The record as stored (not fitted to the window) under `widget`'s settings
/// holder, or the default one without a holder.
[[nodiscard]] PosSettings storedPosSettings(const QWidget* widget);

/// The width of the window the settings are fitted to.
[[nodiscard]] double settingsWindowWidth(const QWidget* widget);

/// What a panel's settings-file actions tell in: a done and a failed bar.
struct SettingsFileTones {
  QColor done;
  QColor failed;
};

/// Whether an imported record's payment flag may become `wanted`.
using PaymentFlagCheck = std::function<QCoro::Task<bool>(bool wanted)>;

/// Asks, reads the file the user picks and puts its record in force, telling
/// the outcome on the panel's bar. Without `flagAllowed` the record is taken
/// whole; with it, a flag it refuses stays as stored.
QCoro::Task<> importSettingsFile(SidePanelFrame* panel, Consumer& consumer, SettingsFileTones tones,
                                 PaymentFlagCheck flagAllowed = {});

/// Writes the stored record, not the published one: the published scale
/// already holds the user's scale and the window's fit, which would be
/// applied twice on the till that imports it.
QCoro::Task<> exportSettingsFile(SidePanelFrame* panel, Consumer& consumer,
                                 SettingsFileTones tones);

}  // namespace cashier
