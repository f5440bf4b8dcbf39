#pragma once

#include <optional>

#include <QAbstractButton>
#include <QString>

#include "ui_kit/icons.h"

class QLabel;

namespace cashier {

/// A full-width row of the settings page with a leading icon, a title, an
/// optional subtitle and a switch at its end; a tap anywhere on it flips the
/// switch (`clicked(bool)` carries the new value). Disabled, it takes no tap.
class SwitchRow : public QAbstractButton {
 public:
  SwitchRow(ui_kit::Icon icon, const QString& title, const QString& subtitle,
            QWidget* parent = nullptr);

  /// Shows `on` without reporting a change.
  void showOn(bool on);
  void setIcon(ui_kit::Icon icon);
  [[nodiscard]] QString subtitle() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  [[nodiscard]] QSize sizeHint() const override;

 private:
  ui_kit::IconView* m_icon;
  QLabel* m_title;
  QLabel* m_subtitle;
};

/// A row that opens another panel: icon, title, subtitle and a chevron.
class NavigationRow : public QAbstractButton {
 public:
  NavigationRow(ui_kit::Icon icon, const QString& title, const QString& subtitle,
                QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  [[nodiscard]] QSize sizeHint() const override;
};

/// A rounded chip that is chosen or not, with an optional leading icon: the
/// size chips of the page and the segments of the printer editor.
class SettingsChoiceChip : public QAbstractButton {
 public:
  SettingsChoiceChip(const QString& label, std::optional<ui_kit::Icon> icon = std::nullopt,
                     QWidget* parent = nullptr);

  [[nodiscard]] QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<ui_kit::Icon> m_icon;
};

/// A wrapped line of the page in the muted colour.
[[nodiscard]] QLabel* mutedText(QWidget* parent, const QString& text, int pixelSize);

}  // namespace cashier
