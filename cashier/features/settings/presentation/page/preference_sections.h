#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>
#include <QMetaObject>

#include "cashier/features/settings/presentation/settings_card.h"
#include "cashier/l10n/app_localizations.h"

class QButtonGroup;
class QLabel;
class QLineEdit;

namespace ui_kit {
class FlowLayout;
}

namespace cashier {

class SettingsChoiceChip;
class Consumer;
class NavigationRow;
class SwitchRow;
class WindowModeSwitch;

/// A card of the settings page that shows the current value of its sources
/// again whenever the settings record, a watched provider or the card's
/// place under the settings holder changes.
class SettingsSectionCard : public SettingsCard {
 public:
  SettingsSectionCard(Consumer& consumer, const LocalizedText& title, ui_kit::Icon icon,
                      QWidget* parent);

 protected:
  bool event(QEvent* event) override;
  virtual void refresh() = 0;
  [[nodiscard]] QString text(const LocalizedText& text) const;

  Consumer& m_consumer;
};

/// Kiosk mode, through the window mode controller. Key of the switch:
/// "settings-kiosk".
class AppearanceSection : public SettingsSectionCard {
 public:
  AppearanceSection(Consumer& consumer, QWidget* parent = nullptr);

 protected:
  void refresh() override;

 private:
  QCoro::Task<> setFullscreen(bool on);

  SwitchRow* m_kiosk;
  std::shared_ptr<WindowModeSwitch> m_controller;
  QMetaObject::Connection m_changed;
};

/// The interface size chips ("interface-scale-" + 90, 100, 110, 120), the
/// menu photos switch ("settings-menu-images") and the rows that open the
/// menu settings ("settings-menu-settings") and, for a signed-in user who is
/// not a waiter, the table settings ("settings-table-settings").
class CustomizationSection : public SettingsSectionCard {
 public:
  CustomizationSection(Consumer& consumer, QWidget* parent = nullptr);

 protected:
  void refresh() override;

 private:
  std::vector<std::pair<double, SettingsChoiceChip*>> m_chips;
  SwitchRow* m_images;
  NavigationRow* m_tableSettings;
};

/// The in-app keyboard switch ("settings-virtual-keyboard"), off and inert on
/// a phone.
class KeyboardSection : public SettingsSectionCard {
 public:
  KeyboardSection(Consumer& consumer, QWidget* parent = nullptr);

 protected:
  void refresh() override;

 private:
  SwitchRow* m_switch;
};

/// The vibration switch ("settings-ready-alert-vibrate") with its own gap
/// below; nothing at all where the device has no mobile alerts.
class ReadyAlertSection : public QWidget {
 public:
  ReadyAlertSection(Consumer& consumer, QWidget* parent = nullptr);

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

 protected:
  bool event(QEvent* event) override;

 private:
  void refresh();

  Consumer& m_consumer;
  SettingsCard* m_card;
  QWidget* m_gap;
  SwitchRow* m_switch;
  bool m_supported = false;
};

/// The quick notes of an order: chips ("note-chip-<i>" with "note-remove-<i>")
/// or the empty box ("settings-notes-empty"), the field ("settings-new-note")
/// and "settings-add-note".
class NoteRecommendationsSection : public SettingsSectionCard {
 public:
  NoteRecommendationsSection(Consumer& consumer, QWidget* parent = nullptr);

  void _addNote();
  void _removeAt(int index);

 protected:
  void refresh() override;

 private:
  QWidget* m_empty;
  QWidget* m_chipsBox;
  ui_kit::FlowLayout* m_chips;
  std::vector<std::string> m_shown;
  QLineEdit* m_field;
};

/// The interface language ("language-uz", "language-uz_Cyrl", "language-ru",
/// "language-en").
class LanguageSection : public SettingsSectionCard {
 public:
  LanguageSection(Consumer& consumer, QWidget* parent = nullptr);

 protected:
  void refresh() override;

 private:
  QButtonGroup* m_group;
};

/// The receipt language ("receipt-language-" + the stored key).
class ReceiptLanguageSection : public SettingsSectionCard {
 public:
  ReceiptLanguageSection(Consumer& consumer, QWidget* parent = nullptr);

 protected:
  void refresh() override;

 private:
  QButtonGroup* m_group;
};

}  // namespace cashier
