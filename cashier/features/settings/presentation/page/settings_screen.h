#pragma once

#include <functional>

#include <QPointer>
#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace cashier {

class Consumer;

/// The till's settings page: a title bar with a back arrow and one scrolling
/// column, centred and at most 720 wide, of section cards that save each
/// change the moment it is made. Made with
/// `makeConsumerWidget<SettingsScreen>(container, onBack)`. Keys:
/// "SettingsScreen", "settings-back", "settings-scroll", "settings-column".
class SettingsScreen : public QWidget {
 public:
  SettingsScreen(Consumer& consumer, std::function<void()> onBack, QWidget* parent = nullptr);
  ~SettingsScreen() override;

 protected:
  bool event(QEvent* event) override;

 private:
  // Builds the column anew in the current language and scale, keeping the
  // scroll position.
  void build();
  // Puts `section` into the column with the gap that follows it.
  void place(QWidget* section, bool bringsOwnGap = false);

  Consumer& m_consumer;
  std::function<void()> m_onBack;
  QVBoxLayout* m_layout;
  QPointer<QWidget> m_bar;
  QPointer<QScrollArea> m_scroll;
  QVBoxLayout* m_column = nullptr;
  double m_builtScale = 0;
  const void* m_builtLanguage = nullptr;
};

}  // namespace cashier
