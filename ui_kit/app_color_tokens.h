#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <vector>

class QWidget;

namespace ui_kit {

enum class Brightness { light, dark };

/// A badge's fill and the colour of its text.
struct BadgeColors {
  QColor background;
  QColor text;
  bool operator==(const BadgeColors&) const = default;
};

/// The named palette that the till's own screens read for backgrounds,
/// surfaces, text, borders and dividers instead of writing colours inline.
struct AppColorTokens {
  QColor background;
  QColor surface;
  QColor surfaceAlt;
  QColor surfaceMuted;
  QColor header;
  QColor headerAlt;
  QColor textPrimary;
  QColor textSecondary;
  QColor textMuted;
  QColor onHeader;
  QColor border;
  QColor borderStrong;
  QColor divider;
  QColor scrim;
  /// Amber: the marks of a PIN entry and its progress.
  QColor accent;
  /// Red: error lines.
  QColor danger;
  /// The role badges of employee cards, one pair per role.
  BadgeColors roleAdmin;
  BadgeColors roleCashier;
  BadgeColors roleWaiter;
  BadgeColors roleKitchen;
  BadgeColors roleDelivery;
  Brightness brightness = Brightness::light;

  static const AppColorTokens& light();
  static const AppColorTokens& dark();

  bool operator==(const AppColorTokens&) const = default;
};

/// Makes one token set available to a widget and everything below it. Widgets
/// that read the tokens through `of` are its dependants: when the set is
/// replaced by one of another brightness each of them receives an
/// `AppColorsChangeEvent` and should rebuild; a set of the same brightness
/// counts as equal and tells nobody.
class AppColorsScope : public QObject {
  Q_OBJECT

 public:
  /// Installs (or replaces) the scope of `subtree`.
  static AppColorsScope* install(QWidget* subtree, const AppColorTokens& tokens);

  /// The tokens of the nearest scope above `asking` (itself included), which
  /// becomes a dependant of it. Without a scope: the set that matches the
  /// brightness of the widget's palette.
  static AppColorTokens of(QWidget* asking);

  [[nodiscard]] const AppColorTokens& tokens() const { return m_tokens; }
  void setTokens(const AppColorTokens& tokens);

  /// The event type that dependants receive when they must rebuild.
  static int changeEventType();

 private:
  AppColorsScope(QWidget* subtree, const AppColorTokens& tokens);

  AppColorTokens m_tokens;
  std::vector<QPointer<QWidget>> m_dependants;
};

/// The ordinary way for a screen to read the tokens.
struct AppColors {
  static AppColorTokens of(QWidget* asking) { return AppColorsScope::of(asking); }
};

}  // namespace ui_kit
