#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QAbstractButton;
class QHBoxLayout;
class QLabel;

namespace ui_kit {

enum class KeyboardLayout { latin, cyrillic };

/// The till's own on-screen keyboard for a touch screen: digits, Uzbek in
/// Latin or Cyrillic letters (which also serve Russian), shift for one key, a
/// language key, backspace and done. It types through the field's own
/// editing, so the field's validator, input mask and maximum length hold as
/// for a physical keyboard. Neither the panel nor its keys ever take the
/// focus.
class VirtualKeyboardOverlay : public QWidget {
  Q_OBJECT

 public:
  VirtualKeyboardOverlay(QLineEdit* field, KeyboardLayout initialLayout,
                         std::function<void()> onDone,
                         std::function<void(const QString&)> onChanged = {},
                         QWidget* parent = nullptr);

  [[nodiscard]] KeyboardLayout layout() const { return m_layout; }
  [[nodiscard]] bool shift() const { return m_shift; }
  /// "UZ Lotin" or "UZ Кирилл".
  [[nodiscard]] static QString layoutName(KeyboardLayout layout);
  /// The keys of a row that type something, in their order (rows 0 to 4).
  [[nodiscard]] static std::vector<QString> rowKeys(KeyboardLayout layout, int row);

  /// What a key press does to the field.
  void insertText(const QString& text);
  void backspace();

  [[nodiscard]] QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void build();
  void setShift(bool on);
  QAbstractButton* addKey(QHBoxLayout* row, const QString& text, int units);
  QAbstractButton* addAction(QHBoxLayout* row, const QString& key, int units);
  void refreshLabels();

  QPointer<QLineEdit> m_field;
  KeyboardLayout m_layout;
  std::function<void()> m_onDone;
  std::function<void(const QString&)> m_onChanged;
  bool m_shift = false;
  QWidget* m_toolbar = nullptr;
  QWidget* m_keys = nullptr;
  QLabel* m_name = nullptr;
};

}  // namespace ui_kit
