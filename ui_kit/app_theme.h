#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

#include "ui_kit/app_color_tokens.h"

class QLabel;
class QLineEdit;
class QWidget;

namespace ui_kit {

/// The main colours of the theme, for controls that paint themselves.
struct ColorScheme {
  QColor primary;
  QColor onPrimary;
  QColor secondary;
  QColor onSecondary;
  QColor error;
  QColor onError;
  QColor surface;
  QColor onSurface;
  QColor outline;
  QColor outlineVariant;
};

/// Floating message bars paint themselves with these.
struct MessageBarTheme {
  QColor background;
  QColor actionText;
  QColor messageText;
  int fontPixelSize = 14;
  int fontWeight = 600;
  qreal cornerRadius = 12;
  int edgeMargin = 12;
};

/// Roles that the style sheet styles beyond a control's class.
enum class ThemeRole { card, dialog, appBar, divider, outlined, text, searchField };

/// The application's look: a palette, a font and one style sheet for the
/// standard controls, all generated here from the colour tokens. Screens set
/// no colours of their own on standard controls; they give them a role.
struct AppTheme {
  Brightness brightness = Brightness::light;
  AppColorTokens tokens;
  ColorScheme colors;
  QColor iconColor;
  MessageBarTheme messageBar;

  /// The corner radius the style sheet gives a dialog's card, which has no
  /// border: a rectangle this far inside its edges is all card.
  static constexpr int kDialogCornerRadius = 16;

  /// Built anew on each call.
  static AppTheme light();

  [[nodiscard]] QPalette palette() const;
  [[nodiscard]] QFont font() const;
  [[nodiscard]] QString styleSheet() const;

  /// Gives `root` and everything below it this look.
  void applyTo(QWidget* root) const;
};

/// Marks a standard control for the style sheet (a card, a divider line, an
/// outlined button...).
void setThemeRole(QWidget* widget, ThemeRole role);

/// Gives `field` the search-field role, bordered in the primary green while
/// it has the focus, with corners of `cornerRadius` (a setting, scaled by
/// the caller, which the one style sheet cannot know).
void styleSearchField(QLineEdit* field, int cornerRadius);

/// A text in a size, weight and colour of its own. The colour goes into the
/// label's own palette, the one place the style sheet leaves it alone.
QLabel* styledLabel(const QString& text, int pixelSize, QFont::Weight weight, const QColor& color);

}  // namespace ui_kit
