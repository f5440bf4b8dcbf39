#pragma once

#include <QString>
#include <QWidget>

#include "ui_kit/icons.h"

class QBoxLayout;
class QLabel;
class QVBoxLayout;

namespace cashier {

/// The frame of one section of the settings page: a rounded box on the
/// theme's card surface with a header row (the section's icon in green and
/// its title) and, below it, the section's column, stretched to the card's
/// width. Sizes follow the settings scale; the title's size is fixed.
class SettingsCard : public QWidget {
 public:
  /// `body`, when given, becomes the first entry of the column.
  SettingsCard(const QString& title, ui_kit::Icon icon, QWidget* body = nullptr,
               QWidget* parent = nullptr);

  /// Where a section puts its rows, top to bottom; it has no spacing of its
  /// own.
  [[nodiscard]] QVBoxLayout* column() const { return m_column; }
  [[nodiscard]] QString title() const;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void applySizes();

  QVBoxLayout* m_frame;
  QBoxLayout* m_header;
  ui_kit::Icon m_iconName;
  QWidget* m_icon;  // the icon's room; the card paints it
  QLabel* m_title;
  QVBoxLayout* m_column;
};

}  // namespace cashier
