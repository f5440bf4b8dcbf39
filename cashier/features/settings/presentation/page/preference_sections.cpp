/*
 * Fills the preference cards of the settings page and writes the user's choices back. Data goes
 * round in a circle: a tap passes updateSettings() a function that copies the record and changes
 * one field, the settings change event reaches event(), and refresh() sets the controls from the
 * published record. The window mode, the interface language, the signed-in user and alert support
 * come from providers instead, watched in render callbacks. Constructors only build widgets and
 * leave the record alone, since a card can read it only once it is under the settings holder.
 * Controls listen to clicked, which setting them from code does not emit, so a refresh never
 * writes back.
 */
#include "cashier/features/settings/presentation/page/preference_sections.h"

#include <algorithm>
#include <array>
#include <utility>

#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/window_mode_switch.h"
#include "cashier/features/alerts/providers/alert_providers.h"
#include "cashier/features/floor_plan/presentation/table_settings.h"
#include "cashier/features/settings/application/window_mode_controller.h"
#include "cashier/features/settings/presentation/menu_settings.h"
#include "cashier/features/settings/presentation/page/settings_rows.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/settings/settings_texts.h"
#include "core/utils/text.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/flow_layout.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/settings_tones.h"
#include "ui_kit/text_label.h"

namespace cashier {

namespace texts = settingsTexts;

namespace {

int px(const QWidget* context, qreal v) {
  // Rounds to whole pixels: a scaled 14.3 gives 14, and 14.5 gives 15.
  return qRound(s(context, v));
}

// What a change decides on: the record as last changed, which the published
// one catches up with on the holder's next rebuild.
const PosSettings& current(const QWidget* context) {
  // Needs a settings scope above the widget and a record in it, so it is used in the handlers of
  // taps and note edits, not in constructors.
  return *PosSettingsScope::of(context).stored();
}

// A radio row that a tap anywhere on its width chooses.
class RadioRow final : public QRadioButton {
 public:
  using QRadioButton::QRadioButton;

 protected:
  // By default only the indicator and the label of a radio button take hits, which would leave the
  // rest of a wide row dead.
  [[nodiscard]] bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// A line 24 high with the divider in its middle.
QWidget* divider(QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setFixedHeight(px(parent, 24));
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* line = new QFrame(box);
  line->setFrameShape(QFrame::HLine);
  ui_kit::setThemeRole(line, ui_kit::ThemeRole::divider);
  // Aligned vertically only, so the line still fills the whole width.
  layout->addWidget(line, 0, Qt::AlignVCenter);
  return box;
}

// The language names, written the same in every interface language.
struct LocaleChoice {
  // Must equal what localeKey() gives for the locale: it ends the radio's object name, by which
  // check() finds the row to tick.
  const char* key;
  AppLocale locale;
  // UTF-8 text, so it is turned into a QString with fromUtf8().
  const char* label;
};

// The order is part of the contract: ReceiptLanguageSection takes its labels by index, 0 to 3, so
// moving an entry here would put a wrong name on a receipt language.
const std::array<LocaleChoice, 4>& localeChoices() {
  static const std::array<LocaleChoice, 4> choices{{
      {"uz", {"uz", std::nullopt}, "O'zbek"},
      {"uz_Cyrl", {"uz", "Cyrl"}, "Ўзбекча"},
      {"ru", {"ru", std::nullopt}, "Русский"},
      {"en", {"en", std::nullopt}, "English"},
  }};
  return choices;
}

std::string localeKey(const AppLocale& locale) {
  // {"uz", "Cyrl"} gives "uz_Cyrl", and {"ru", nullopt} gives "ru".
  return locale.scriptCode ? locale.languageCode + "_" + *locale.scriptCode : locale.languageCode;
}

QRadioButton* radioRow(QWidget* parent, QButtonGroup* group, const QString& key,
                       const QString& label) {
  auto* radio = new RadioRow(label, parent);
  // The object name doubles as the row's identity: check() compares it with the key of the current
  // value.
  radio->setObjectName(key);
  QFont rowFont = radio->font();
  rowFont.setPixelSize(px(parent, 15));
  radio->setFont(rowFont);
  radio->setMinimumHeight(px(parent, 36));
  group->addButton(radio);
  return radio;
}

// One suggestion: its text and a close icon, in an outlined rounded box.
class NoteChip final : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Read at each paint, so the chip follows a change of colors without being rebuilt.
    const auto colors = ui_kit::AppColors::of(this);
    const qreal radius = s(this, 8);
    painter.setPen(QPen(colors.border, 1));
    painter.setBrush(colors.surfaceAlt);
    // The outline is 1 wide and centred on its path. Half a pixel of inset keeps it whole inside
    // the widget, where the outer half would otherwise be cut off.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
  }
};

// The tinted box that stands where there are no suggestions yet.
class TintedBox final : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // With no outline to keep inside, the box fills its full rectangle without an inset.
    painter.setPen(Qt::NoPen);
    painter.setBrush(ui_kit::AppColors::of(this).surfaceMuted);
    const qreal radius = s(this, 8);
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
  }
};

// Ticks the row named `key` and clears the others. An exclusive group does not let its checked
// button be unchecked, so exclusivity is lifted while the states are set and restored after. A key
// that no row carries leaves them all clear. The blocker silences the group's signals, not those
// of the buttons themselves.
void check(QButtonGroup* group, const QString& key) {
  const QSignalBlocker blocker(group);
  group->setExclusive(false);
  for (QAbstractButton* button : group->buttons()) button->setChecked(button->objectName() == key);
  group->setExclusive(true);
}

}  // namespace

// The card gets no body widget: the sections put their rows into column() instead.
SettingsSectionCard::SettingsSectionCard(Consumer& consumer, const LocalizedText& title,
                                         ui_kit::Icon icon, QWidget* parent)
    : SettingsCard(consumer.read(appLocalizationsProvider)->text(title), icon, nullptr, parent),
      m_consumer(consumer) {}

bool SettingsSectionCard::event(QEvent* event) {
  // The base class handles the event first, and its answer is returned whether or not the card
  // refreshes. Refreshing on Show also picks up a record that was replaced before the card became
  // visible.
  const bool handled = SettingsCard::event(event);
  // Shown: now under the settings holder, whose record the card shows.
  if (event->type() == PosSettingsChangeEvent::type() || event->type() == QEvent::Show) refresh();
  return handled;
}

QString SettingsSectionCard::text(const LocalizedText& text) const {
  // A plain read: it takes the localizations of the moment and does not subscribe the section to
  // them.
  return m_consumer.read(appLocalizationsProvider)->text(text);
}

AppearanceSection::AppearanceSection(Consumer& consumer, QWidget* parent)
    : SettingsSectionCard(consumer, texts::kAppearance, ui_kit::Icon::palette, parent) {
  setObjectName(QStringLiteral("AppearanceSection"));
  m_kiosk =
      new SwitchRow(ui_kit::Icon::fullscreen, text(texts::kKiosk), text(texts::kKioskNote), this);
  m_kiosk->setObjectName(QStringLiteral("settings-kiosk"));
  column()->addWidget(m_kiosk);
  // The click only asks for a mode. What the switch shows in the end comes from the controller,
  // through refresh().
  connect(m_kiosk, &QAbstractButton::clicked, this, [this](bool on) { spawn(setFullscreen(on)); });
  m_consumer.render([this] {
    std::shared_ptr<WindowModeSwitch> controller = m_consumer.watch(windowModeProvider);
    if (controller != m_controller) {
      // Drops the link to the former controller before taking the new one, or the old one would go
      // on refreshing this card. On the first run m_changed is still empty, and disconnecting it
      // does nothing.
      disconnect(m_changed);
      m_controller = std::move(controller);
      if (m_controller) {
        m_changed = connect(m_controller.get(), &WindowModeSwitch::changed, this,
                            &AppearanceSection::refresh);
      }
    }
    // Also needed without a controller, so that the switch then shows off.
    refresh();
  });
}

void AppearanceSection::refresh() {
  m_kiosk->showOn(m_controller && m_controller->isFullscreen());
}

QCoro::Task<> AppearanceSection::setFullscreen(bool on) {
  // A copy of the shared pointer keeps the controller alive through the waits below, even if a
  // render replaces m_controller meanwhile.
  const std::shared_ptr<WindowModeSwitch> controller = m_controller;
  if (controller) {
    // A WindowModeController takes the wanted state directly. Other switches can only toggle, so
    // they are asked only when the state differs: with `on` true and the window already
    // fullscreen, a toggle would leave fullscreen.
    if (auto* modes = dynamic_cast<WindowModeController*>(controller.get())) {
      auto task = modes->setFullscreen(on);
      co_await std::move(task);
    } else if (controller->isFullscreen() != on) {
      auto task = controller->toggle();
      co_await std::move(task);
    }
  }
  // Reads the real state back. The click has already flipped the switch, so if the mode did not
  // change, or there is no controller, this puts it right.
  refresh();
}

CustomizationSection::CustomizationSection(Consumer& consumer, QWidget* parent)
    : SettingsSectionCard(consumer, texts::kCustomization, ui_kit::Icon::tune, parent) {
  setObjectName(QStringLiteral("CustomizationSection"));
  const auto colors = ui_kit::AppColors::of(this);
  QVBoxLayout* body = column();
  body->addWidget(mutedText(this, text(texts::kCustomizationNote), px(this, 13)));
  body->addSpacing(px(this, 4));

  auto* header = new QHBoxLayout;
  header->setSpacing(px(this, 16));
  header->addWidget(
      new ui_kit::IconView(ui_kit::Icon::formatSize, s(this, 24), colors.textSecondary, this), 0,
      Qt::AlignVCenter);
  auto* headerTexts = new QVBoxLayout;
  headerTexts->setSpacing(px(this, 2));
  headerTexts->addWidget(ui_kit::textLabel(this, px(this, 15), QFont::DemiBold, colors.textPrimary,
                                           text(texts::kInterfaceSize)));
  headerTexts->addWidget(mutedText(this, text(texts::kInterfaceSizeNote), px(this, 13)));
  header->addLayout(headerTexts, 1);
  body->addLayout(header);
  body->addSpacing(px(this, 10));
  auto* chipsBox = new QWidget(this);
  auto* chips = new ui_kit::FlowLayout(px(this, 8), px(this, 8), chipsBox);
  chips->setContentsMargins(0, 0, 0, 0);
  chips->setLeftAligned(true);
  const std::array<std::pair<double, LocalizedText>, 4> sizes{{{0.9, texts::kScaleSmall},
                                                               {1.0, texts::kScaleDefault},
                                                               {1.1, texts::kScaleLarge},
                                                               {1.2, texts::kScaleExtraLarge}}};
  for (const auto& [value, label] : sizes) {
    auto* chip = new SettingsChoiceChip(text(label), std::nullopt, chipsBox);
    // Rounded because the factors are binary fractions: 1.1 * 100 is a hair above 110, and the
    // name has to be exactly "interface-scale-110".
    chip->setObjectName(QStringLiteral("interface-scale-%1").arg(qRound(value * 100)));
    chips->addWidget(chip);
    m_chips.emplace_back(value, chip);
    // Compares with current() and not with the published record, which may lag. Say the size is
    // 1.0 and the user taps 110 and then 100 before the rebuild: the published record would still
    // say 1.0 and the second tap would be dropped, while current() says 1.1 and the tap is stored.
    connect(chip, &QAbstractButton::clicked, this, [this, chip, value = value] {
      // A chip is a choice, not a toggle: the chosen one stays chosen.
      if (normalizeUserScale(current(this).userScale) == value) {
        // The click may have unchecked the chip, so its mark is put back from the record.
        refresh();
        return;
      }
      // The change starts from the record it is handed and replaces one field in a copy, so the
      // other settings keep their latest values. The other handlers here work the same way.
      updateSettings(this, [value](const PosSettings& settings) {
        PosSettings next = settings;
        next.userScale = value;
        return next;
      });
      // Marks the chosen chip at once. The former one is cleared by refresh() when the change is
      // published.
      chip->setChecked(true);
    });
  }
  body->addWidget(chipsBox);
  body->addWidget(divider(this));

  m_images = new SwitchRow(ui_kit::Icon::imageOutline, text(texts::kMenuPhotos),
                           text(texts::kMenuPhotosNote), this);
  m_images->setObjectName(QStringLiteral("settings-menu-images"));
  connect(m_images, &QAbstractButton::clicked, this, [this](bool on) {
    updateSettings(this, [on](const PosSettings& settings) {
      PosSettings next = settings;
      next.productShowImages = on;
      return next;
    });
  });
  body->addWidget(m_images);
  body->addWidget(divider(this));

  auto* menu = new NavigationRow(ui_kit::Icon::dashboard, text(texts::kMenuSettings),
                                 text(texts::kMenuSettingsNote), this);
  menu->setObjectName(QStringLiteral("settings-menu-settings"));
  connect(menu, &QAbstractButton::clicked, this,
          [this] { showMenuSettings(this, m_consumer.container()); });
  body->addWidget(menu);
  m_tableSettings = new NavigationRow(ui_kit::Icon::tableRestaurant, text(texts::kTableSettings),
                                      text(texts::kTableSettingsNote), this);
  m_tableSettings->setObjectName(QStringLiteral("settings-table-settings"));
  connect(m_tableSettings, &QAbstractButton::clicked, this, [this] {
    // The user is read at the tap, so the dialog gets whoever is signed in then and not whoever
    // was when the row was built.
    openTableSettings(this, m_consumer.read(currentUserProvider), m_consumer.container());
  });
  body->addWidget(m_tableSettings);
  m_consumer.render([this] {
    const std::optional<core::User> user = m_consumer.watch(currentUserProvider);
    // Hidden from waiters and also while nobody is signed in.
    m_tableSettings->setVisible(user && user->role != core::UserRole::waiter);
  });
}

void CustomizationSection::refresh() {
  const PosSettings& settings = ps(this);
  // Exact equality: a stored size between two choices selects none.
  const double shown = normalizeUserScale(settings.userScale);
  // A size of 1.1 checks the second-largest chip and clears the other three.
  for (const auto& [value, chip] : m_chips) chip->setChecked(shown == value);
  m_images->showOn(settings.productShowImages);
  m_images->setIcon(settings.productShowImages ? ui_kit::Icon::image : ui_kit::Icon::imageOutline);
}

KeyboardSection::KeyboardSection(Consumer& consumer, QWidget* parent)
    : SettingsSectionCard(consumer, texts::kKeyboard, ui_kit::Icon::keyboard, parent) {
  setObjectName(QStringLiteral("KeyboardSection"));
  // The subtitle starts empty, but its label is needed: refresh() writes the phone note into it.
  m_switch = new SwitchRow(ui_kit::Icon::keyboard, text(texts::kKeyboardSwitch), QString(), this);
  m_switch->setObjectName(QStringLiteral("settings-virtual-keyboard"));
  connect(m_switch, &QAbstractButton::clicked, this, [this](bool on) {
    // Keeps a phone from changing the stored choice, even if a click gets past the disabled
    // switch.
    if (isPhone(this)) return;
    updateSettings(this, [on](const PosSettings& settings) {
      PosSettings next = settings;
      next.virtualKeyboardEnabled = on;
      return next;
    });
  });
  column()->addWidget(m_switch);
}

// On a phone the switch shows off whatever the record says. The record itself is left alone, so a
// stored "on" shows again wherever isPhone() is false.
void KeyboardSection::refresh() {
  const bool phone = isPhone(this);
  m_switch->setEnabled(!phone);
  m_switch->showOn(!phone && ps(this).virtualKeyboardEnabled);
  // Relies on SwitchRow naming its subtitle label "row-subtitle" and creating it even for an empty
  // text. Renaming it there breaks this lookup.
  auto* note = m_switch->findChild<QLabel*>(QStringLiteral("row-subtitle"));
  note->setText(phone ? text(texts::kKeyboardPhoneNote) : QString());
  // Hidden when there is no note, so the empty line takes no room in the row.
  note->setVisible(phone);
}

ReadyAlertSection::ReadyAlertSection(Consumer& consumer, QWidget* parent)
    : QWidget(parent), m_consumer(consumer) {
  setObjectName(QStringLiteral("ReadyAlertSection"));
  const AppLocalizations& l10n = *consumer.read(appLocalizationsProvider);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The card sits inside a plain widget together with the gap below it, so that both can disappear
  // as one.
  m_card = new SettingsCard(l10n.text(texts::kNotifications), ui_kit::Icon::notifications, nullptr,
                            this);
  m_switch = new SwitchRow(ui_kit::Icon::vibration, l10n.text(texts::kVibrate),
                           l10n.text(texts::kVibrateNote), m_card);
  m_switch->setObjectName(QStringLiteral("settings-ready-alert-vibrate"));
  m_card->column()->addWidget(m_switch);
  layout->addWidget(m_card);
  m_gap = new QWidget(this);
  m_gap->setFixedHeight(px(this, 16));
  layout->addWidget(m_gap);
  connect(m_switch, &QAbstractButton::clicked, this, [this](bool on) {
    updateSettings(this, [on](const PosSettings& settings) {
      PosSettings next = settings;
      next.readyAlertVibrate = on;
      return next;
    });
  });
  m_consumer.render([this] {
    // Set before the geometry update, because both size hints depend on it.
    m_supported = m_consumer.watch(mobileAlertsSupportedProvider);
    m_card->setVisible(m_supported);
    m_gap->setVisible(m_supported);
    // Tells the parent layout to ask for the size hints again, now that they may have gone to or
    // from zero.
    updateGeometry();
  });
}

QSize ReadyAlertSection::sizeHint() const {
  // Without support the section asks for no room at all, so the page shows no hole where the card
  // would be.
  return m_supported ? QWidget::sizeHint() : QSize(0, 0);
}

QSize ReadyAlertSection::minimumSizeHint() const {
  return m_supported ? QWidget::minimumSizeHint() : QSize(0, 0);
}

bool ReadyAlertSection::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  // The same two triggers as in SettingsSectionCard, repeated because this section is not derived
  // from it.
  if (event->type() == PosSettingsChangeEvent::type() || event->type() == QEvent::Show) refresh();
  return handled;
}

void ReadyAlertSection::refresh() {
  m_switch->showOn(ps(this).readyAlertVibrate);
}

NoteRecommendationsSection::NoteRecommendationsSection(Consumer& consumer, QWidget* parent)
    : SettingsSectionCard(consumer, texts::kNotes, ui_kit::Icon::bookmark, parent) {
  setObjectName(QStringLiteral("NoteRecommendationsSection"));
  const auto colors = ui_kit::AppColors::of(this);
  QVBoxLayout* body = column();
  body->addWidget(mutedText(this, text(texts::kNotesNote), px(this, 13)));
  body->addSpacing(px(this, 12));
  // The empty box and the chips box both exist from the start, and refresh() shows one of the two.
  m_empty = new TintedBox(this);
  m_empty->setObjectName(QStringLiteral("settings-notes-empty"));
  auto* emptyLayout = new QVBoxLayout(m_empty);
  emptyLayout->setContentsMargins(px(this, 12), px(this, 12), px(this, 12), px(this, 12));
  emptyLayout->addWidget(ui_kit::textLabel(m_empty, px(this, 12), QFont::Normal,
                                           colors.textSecondary, text(texts::kNotesEmpty)));
  body->addWidget(m_empty);
  m_chipsBox = new QWidget(this);
  // Left empty here: refresh() makes the chips from the record.
  m_chips = new ui_kit::FlowLayout(px(this, 8), px(this, 8), m_chipsBox);
  m_chips->setContentsMargins(0, 0, 0, 0);
  m_chips->setLeftAligned(true);
  body->addWidget(m_chipsBox);
  body->addSpacing(px(this, 12));
  auto* entry = new QHBoxLayout;
  entry->setSpacing(px(this, 8));
  m_field = new QLineEdit(this);
  m_field->setObjectName(QStringLiteral("settings-new-note"));
  m_field->setPlaceholderText(text(texts::kNewNote));
  m_field->setMinimumHeight(px(this, 40));
  // Enter in the field and the add button go the same way.
  connect(m_field, &QLineEdit::returnPressed, this, [this] { _addNote(); });
  entry->addWidget(m_field, 1);
  auto* add = new ui_kit::PosButton({.label = text(texts::kAdd),
                                     .onPressed = [this] { _addNote(); },
                                     .icon = ui_kit::Icon::add,
                                     .height = s(this, 40),
                                     .fontSize = s(this, 14),
                                     .radius = s(this, 8)},
                                    this);
  add->setObjectName(QStringLiteral("settings-add-note"));
  entry->addWidget(add);
  body->addLayout(entry);
}

// Adds the trimmed text of the field to the end of the list: "  no ice " is stored as "no ice".
// Blank input returns early and leaves the field as it is. A note already in the list is not added
// twice, but the field is cleared as if it had been. The comparison is exact, so "No ice" and "no
// ice" are two notes.
void NoteRecommendationsSection::_addNote() {
  const std::string note(core::trimText(m_field->text().toStdString()));
  if (note.empty()) return;
  // The latest record and not the published one, so a note entered twice in quick succession is
  // still seen as a duplicate.
  const auto& notes = current(this).noteRecommendations.items();
  if (std::find(notes.begin(), notes.end(), note) == notes.end()) {
    updateSettings(this, [note](const PosSettings& settings) {
      // Taken from the record being changed, not from the list looked at above.
      std::vector<std::string> notes = settings.noteRecommendations.items();
      notes.push_back(note);
      PosSettings next = settings;
      next.noteRecommendations = std::move(notes);
      return next;
    });
  }
  m_field->clear();
}

// Removes the note at `index`, counted from 0: of three notes, 2 is the last and 3 is ignored. The
// index was fixed when the chip was made, and the list may have become shorter since, so it is
// checked here and again on the record that the change receives.
void NoteRecommendationsSection::_removeAt(int index) {
  if (index < 0 || static_cast<size_t>(index) >= current(this).noteRecommendations.size()) return;
  updateSettings(this, [index](const PosSettings& settings) {
    std::vector<std::string> notes = settings.noteRecommendations.items();
    if (static_cast<size_t>(index) < notes.size()) notes.erase(notes.begin() + index);
    PosSettings next = settings;
    next.noteRecommendations = std::move(notes);
    return next;
  });
}

void NoteRecommendationsSection::refresh() {
  const std::vector<std::string>& notes = ps(this).noteRecommendations.items();
  // Set before the early return below, so that visibility is right even when the chips need no
  // rebuild.
  m_empty->setVisible(notes.empty());
  m_chipsBox->setVisible(!notes.empty());
  // A refresh follows any settings change and each Show, so chips are rebuilt only when the notes
  // differ. Both lists start empty, and an empty record rightly needs no chips.
  if (notes == m_shown) return;
  m_shown = notes;
  // takeAt() gives up the layout item but leaves the widget a child of m_chipsBox, so both have to
  // be deleted.
  while (QLayoutItem* item = m_chips->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  const auto colors = ui_kit::AppColors::of(this);
  // The whole list is rebuilt because names and remove handlers carry positions: once note 1 of 0,
  // 1, 2 is gone, the former note 2 must answer to index 1.
  for (size_t i = 0; i < notes.size(); ++i) {
    auto* chip = new NoteChip(m_chipsBox);
    chip->setObjectName(QStringLiteral("note-chip-%1").arg(i));
    auto* line = new QHBoxLayout(chip);
    line->setContentsMargins(px(this, 12), px(this, 4), px(this, 6), px(this, 4));
    line->setSpacing(px(this, 4));
    line->addWidget(ui_kit::textLabel(chip, px(this, 14), QFont::Normal, colors.textPrimary,
                                      QString::fromStdString(notes[i])));
    auto* remove = new QToolButton(chip);
    remove->setAutoRaise(true);
    remove->setCursor(Qt::PointingHandCursor);
    remove->setFont(ui_kit::iconFont(s(this, 18)));
    remove->setText(ui_kit::iconLigature(ui_kit::Icon::close));
    remove->setFixedSize(px(this, 26), px(this, 26));
    connect(remove, &QToolButton::clicked, this,
            [this, index = static_cast<int>(i)] { _removeAt(index); });
    remove->setObjectName(QStringLiteral("note-remove-%1").arg(i));
    line->addWidget(remove);
    m_chips->addWidget(chip);
  }
}

LanguageSection::LanguageSection(Consumer& consumer, QWidget* parent)
    : SettingsSectionCard(consumer, texts::kLanguage, ui_kit::Icon::translate, parent) {
  setObjectName(QStringLiteral("LanguageSection"));
  column()->addWidget(mutedText(this, text(texts::kLanguageNote), px(this, 13)));
  column()->addSpacing(px(this, 12));
  m_group = new QButtonGroup(this);
  for (const LocaleChoice& choice : localeChoices()) {
    auto* radio =
        radioRow(this, m_group, QStringLiteral("language-%1").arg(QLatin1String(choice.key)),
                 QString::fromUtf8(choice.label));
    column()->addWidget(radio);
    // The locale is copied into the handler. The card stores nothing itself: the provider changes,
    // and the render callback below moves the mark.
    connect(radio, &QAbstractButton::clicked, this, [this, locale = choice.locale] {
      auto task = m_consumer.read(localeProvider.notifier()).setLocale(locale);
      spawn(std::move(task));
    });
  }
  m_consumer.render([this] {
    // While no locale is set, the English row is marked.
    const std::optional<AppLocale> locale = m_consumer.watch(localeProvider);
    check(m_group,
          QStringLiteral("language-%1")
              .arg(QString::fromStdString(locale ? localeKey(*locale) : std::string("en"))));
  });
}

// Nothing to do: this card shows the locale provider, not the settings record, and its render
// callback keeps it up to date. The base class still requires the override.
void LanguageSection::refresh() {}

ReceiptLanguageSection::ReceiptLanguageSection(Consumer& consumer, QWidget* parent)
    : SettingsSectionCard(consumer, texts::kReceiptLanguage, ui_kit::Icon::receipt, parent) {
  setObjectName(QStringLiteral("ReceiptLanguageSection"));
  column()->addWidget(mutedText(this, text(texts::kReceiptLanguageNote), px(this, 13)));
  column()->addSpacing(px(this, 12));
  m_group = new QButtonGroup(this);
  // Labels come from localeChoices() by position, so the pairs here must follow its order. Only
  // the first row, which follows the interface language, has a translated label.
  const std::array<std::pair<ReceiptLanguage, QString>, 5> rows{{
      {ReceiptLanguage::interface, text(texts::kInterfaceLanguage)},
      {ReceiptLanguage::uz, QString::fromUtf8(localeChoices()[0].label)},
      {ReceiptLanguage::uzCyrl, QString::fromUtf8(localeChoices()[1].label)},
      {ReceiptLanguage::ru, QString::fromUtf8(localeChoices()[2].label)},
      {ReceiptLanguage::en, QString::fromUtf8(localeChoices()[3].label)},
  }};
  for (const auto& [language, label] : rows) {
    // One key serves three ends: the row's name, the value captured for the change, and the match
    // in refresh(). So receiptLanguageFromKey() has to turn it back into the same language.
    const std::string key(receiptLanguageKey(language));
    auto* radio =
        radioRow(this, m_group,
                 QStringLiteral("receipt-language-%1").arg(QString::fromStdString(key)), label);
    column()->addWidget(radio);
    connect(radio, &QAbstractButton::clicked, this, [this, key] {
      updateSettings(this, [key](const PosSettings& settings) {
        PosSettings next = settings;
        next.receiptLanguage = receiptLanguageFromKey(key);
        return next;
      });
    });
  }
}

// No render callback marks a row here: the first mark comes with the Show event, later ones with
// each change of the record.
void ReceiptLanguageSection::refresh() {
  check(
      m_group,
      QStringLiteral("receipt-language-%1")
          .arg(QString::fromStdString(std::string(receiptLanguageKey(ps(this).receiptLanguage)))));
}

}  // namespace cashier
