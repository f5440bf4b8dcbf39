/*
 * Turns a set of colour tokens into a palette, a font and one style sheet, and puts all three on a
 * root widget. Roles connect widgets to the sheet: a role is stored on the widget as a dynamic
 * property holding a word, and attribute selectors in the sheet match that word. The property
 * name, the role words and the selectors must therefore be spelt alike, and a change to one needs
 * the same change in the others. Colours reach the sheet as text, with their alpha kept where they
 * are translucent.
 */
#include "ui_kit/app_theme.h"

#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVariant>
#include <QWidget>

namespace ui_kit {

namespace {

// The hex form carries no alpha, so it serves opaque colours only. Others keep alpha on the 0 to
// 255 scale: 0F172A at alpha 31 becomes rgba(15, 23, 42, 31).
QString css(const QColor& color) {
  if (color.alpha() == 255) return color.name(QColor::HexRgb);
  return QStringLiteral("rgba(%1, %2, %3, %4)")
      .arg(color.red())
      .arg(color.green())
      .arg(color.blue())
      .arg(color.alpha());
}

// These words are matched literally by the selectors in the style sheet, so renaming one here
// alone silently unstyles its widgets. A new role needs a case here as well as a rule there.
QString roleName(ThemeRole role) {
  switch (role) {
    case ThemeRole::card:
      return QStringLiteral("card");
    case ThemeRole::dialog:
      return QStringLiteral("dialog");
    case ThemeRole::appBar:
      return QStringLiteral("appBar");
    case ThemeRole::divider:
      return QStringLiteral("divider");
    case ThemeRole::outlined:
      return QStringLiteral("outlined");
    case ThemeRole::text:
      return QStringLiteral("text");
    case ThemeRole::searchField:
      return QStringLiteral("searchField");
  }
  // Reached only by a value outside the enumerators.
  return {};
}

// Must equal the attribute name written in the sheet's selectors.
constexpr const char* kRoleProperty = "themeRole";

}  // namespace

AppTheme AppTheme::light() {
  const auto& tokens = AppColorTokens::light();
  const QColor white = QColor::fromRgba(0xFFFFFFFF);
  AppTheme theme;
  theme.brightness = Brightness::light;
  theme.tokens = tokens;
  theme.colors = ColorScheme{
      .primary = QColor::fromRgba(0xFF38A169),
      .onPrimary = white,
      .secondary = QColor::fromRgba(0xFF2F855A),
      .onSecondary = white,
      .error = QColor::fromRgba(0xFFEF4444),
      .onError = white,
      .surface = tokens.surface,
      .onSurface = tokens.textPrimary,
      .outline = tokens.border,
      .outlineVariant = tokens.border,
  };
  // The tokens were copied into the theme above, so changing the returned theme leaves the shared
  // light set untouched.
  theme.iconColor = tokens.textSecondary;
  theme.messageBar = MessageBarTheme{
      .background = tokens.textPrimary,
      .actionText = theme.colors.primary,
      .messageText = white,
  };
  return theme;
}

QPalette AppTheme::palette() const {
  QPalette p;
  // Without a colour group, setColor fills every group, disabled included. The disabled entries
  // must therefore come last, or these calls would overwrite them.
  p.setColor(QPalette::Window, tokens.background);
  p.setColor(QPalette::WindowText, tokens.textPrimary);
  p.setColor(QPalette::Base, tokens.surface);
  p.setColor(QPalette::AlternateBase, tokens.surfaceAlt);
  p.setColor(QPalette::Text, tokens.textPrimary);
  p.setColor(QPalette::Button, tokens.surface);
  p.setColor(QPalette::ButtonText, tokens.textPrimary);
  p.setColor(QPalette::PlaceholderText, tokens.textMuted);
  p.setColor(QPalette::Highlight, colors.primary);
  p.setColor(QPalette::HighlightedText, colors.onPrimary);
  // Tooltips are inverted: the text colour becomes the fill.
  p.setColor(QPalette::ToolTipBase, tokens.textPrimary);
  p.setColor(QPalette::ToolTipText, colors.onPrimary);
  p.setColor(QPalette::Disabled, QPalette::WindowText, tokens.textMuted);
  p.setColor(QPalette::Disabled, QPalette::Text, tokens.textMuted);
  p.setColor(QPalette::Disabled, QPalette::ButtonText, tokens.textMuted);
  return p;
}

QFont AppTheme::font() const {
  QFont f(QStringLiteral("DejaVu Sans"));
  // Pixels rather than points, so the size does not follow the screen's logical DPI.
  f.setPixelSize(14);
  return f;
}

QString AppTheme::styleSheet() const {
  // Borders of focused fields are thicker: the padding shrinks by as much so
  // that the text does not move.
  QString sheet;
  sheet += QStringLiteral(
               "QPushButton { background-color: %1; color: %2; border: none; border-radius: 12px;"
               " padding: 16px 24px; font-size: 16px; font-weight: 700; }\n")
               .arg(css(colors.primary), css(colors.onPrimary));
  QColor disabledFill = colors.onSurface;
  // Disabled buttons use the surface's text colour thinned out: 31 of 255 is about 12 % for the
  // fill, and 97 is about 38 % for the text.
  disabledFill.setAlpha(31);
  QColor disabledText = colors.onSurface;
  disabledText.setAlpha(97);
  sheet += QStringLiteral("QPushButton:disabled { background-color: %1; color: %2; }\n")
               .arg(css(disabledFill), css(disabledText));
  // The 2px border is taken out of the padding, 2 + 14 = 16 and 2 + 22 = 24, so an outlined button
  // is as large as a filled one.
  sheet += QStringLiteral(
               "QPushButton[themeRole=\"outlined\"] { background-color: transparent; color: %1;"
               " border: 2px solid %2; padding: 14px 22px; }\n")
               .arg(css(tokens.textSecondary), css(tokens.borderStrong));
  // A role selector and QPushButton:disabled are equally specific, so the later rule wins and this
  // one's colour would also apply to disabled buttons. The extra disabled rule brings the faded
  // text back; the background stays transparent.
  sheet += QStringLiteral(
               "QPushButton[themeRole=\"text\"] { background-color: transparent; color: %1;"
               " padding: 8px 16px; font-weight: 600; }\n"
               "QPushButton[themeRole=\"text\"]:disabled { color: %2; }\n")
               .arg(css(tokens.textSecondary), css(disabledText));
  // Border plus padding is equal in both states: 1 + 14 = 2 + 13 vertically and 1 + 16 = 2 + 15
  // horizontally.
  sheet += QStringLiteral(
               "QLineEdit { background-color: %1; color: %2; border: 1px solid %3;"
               " border-radius: 12px; padding: 14px 16px; }\n"
               "QLineEdit:focus { border: 2px solid %4; padding: 13px 15px; }\n")
               .arg(css(tokens.surfaceAlt), css(tokens.textPrimary), css(tokens.border),
                    css(colors.primary));
  // Its own rule, so that the search keeps its green whatever other fields get.
  sheet += QStringLiteral(
               "QLineEdit[themeRole=\"searchField\"]:focus { border: 2px solid %1;"
               " padding: 13px 15px; }\n")
               .arg(css(colors.primary));
  sheet += QStringLiteral(
               "QFrame[themeRole=\"card\"] { background-color: %1; border: 1px solid %2;"
               " border-radius: 16px; }\n")
               .arg(css(tokens.surface), css(tokens.border));
  // The radius comes from the constant that the header publishes, so code relying on it agrees
  // with what is drawn.
  sheet += QStringLiteral(
               "QFrame[themeRole=\"dialog\"] { background-color: %1; border: none;"
               " border-radius: %2px; }\n")
               .arg(css(tokens.surface))
               .arg(kDialogCornerRadius);
  sheet += QStringLiteral(
               "QWidget[themeRole=\"appBar\"] { background-color: %1; color: %2; }\n"
               "QWidget[themeRole=\"appBar\"] QLabel { color: %2; }\n")
               .arg(css(tokens.header), css(tokens.onHeader));
  // Equal minimum and maximum heights pin the line to one pixel whatever room a layout offers.
  sheet += QStringLiteral(
               "QFrame[themeRole=\"divider\"] { background-color: %1; border: none;"
               " min-height: 1px; max-height: 1px; }\n")
               .arg(css(tokens.divider));
  return sheet;
}

void AppTheme::applyTo(QWidget* root) const {
  root->setPalette(palette());
  root->setFont(font());
  // Replaces any sheet already set on the root, so applying another theme leaves no old rules
  // behind.
  root->setStyleSheet(styleSheet());
}

void setThemeRole(QWidget* widget, ThemeRole role) {
  // Set before the repolish below, which is when the new value takes effect. This lets a role
  // change on a widget that is already styled.
  widget->setProperty(kRoleProperty, roleName(role));
  // Property selectors are matched when a widget is polished.
  widget->style()->unpolish(widget);
  widget->style()->polish(widget);
}

void styleSearchField(QLineEdit* field, int cornerRadius) {
  // A widget's own sheet overrides those of its ancestors, so this radius beats the general 12px
  // while the other properties still come from the theme. Any sheet the field had before is lost.
  field->setStyleSheet(QStringLiteral("QLineEdit { border-radius: %1px; }").arg(cornerRadius));
  setThemeRole(field, ThemeRole::searchField);
}

QLabel* styledLabel(const QString& text, int pixelSize, QFont::Weight weight, const QColor& color) {
  // Created without a parent: the caller must put it in a layout or give it one.
  auto* label = new QLabel(text);
  // Starting from the label's font keeps its family and other traits.
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  return label;
}

}  // namespace ui_kit
