#pragma once

#include <functional>
#include <utility>
#include <vector>

#include <QEvent>
#include <QWidget>

#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "ui_kit/pos_button.h"

namespace cashier {

/// The sizes of a section's rows at the settings scale. A section is built
/// before it stands under the settings holder, so they are applied again
/// once it is shown and whenever the settings change.
class ScaledSizes {
 public:
  /// `n` logical pixels at the scale, whole.
  using Px = std::function<int(qreal)>;

  void add(std::function<void(const Px&)> apply) { m_apply.push_back(std::move(apply)); }

  /// Runs every sizing of `section` when `event` asks for them.
  void onEvent(const QWidget* section, const QEvent* event) const {
    if (event->type() != QEvent::Show && event->type() != PosSettingsChangeEvent::type()) return;
    apply(section);
  }

  void apply(const QWidget* section) const {
    const Px px = [section](qreal n) { return qRound(s(section, n)); };
    for (const auto& sizing : m_apply) sizing(px);
  }

  /// The standard action button's height and label size in the settings
  /// that `section` reads.
  static void sizeAction(const QWidget* section, ui_kit::PosButton* button) {
    const PosSettings& settings = ps(section);
    ui_kit::PosButton::Options options = button->options();
    options.height = settings.buttonHeight * settings.globalScale;
    options.fontSize = settings.buttonFontSize * settings.globalScale;
    button->setOptions(std::move(options));
  }

 private:
  std::vector<std::function<void(const Px&)>> m_apply;
};

}  // namespace cashier
