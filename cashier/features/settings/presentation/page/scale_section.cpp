/*
 * Shows the scale's state on a settings card and turns taps into requests to the scale controller.
 * The constructor builds the widgets first and registers a render callback last; that callback
 * copies the watched controller state and port list into fields and calls refresh(), which writes
 * them to the widgets. Changes travel the other way: the switch and the port list build a new
 * config from the last one seen and hand it to store(), while the reconnect button starts
 * reconnect(). No tap handler edits m_state, so the config on show is replaced by what the
 * controller publishes.
 */
#include "cashier/features/settings/presentation/page/scale_section.h"

#include <algorithm>
#include <utility>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "cashier/core/providers/consumer.h"
#include "cashier/features/scale/providers/scale_providers.h"
#include "cashier/features/settings/presentation/page/settings_rows.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/settings/settings_texts.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/settings_tones.h"
#include "ui_kit/text_label.h"

namespace cashier {

namespace texts = settingsTexts;

namespace {

// Rounds to whole pixels, because the spacings, fixed heights and font sizes it feeds are
// integers.
int px(const QWidget* context, qreal v) {
  return qRound(s(context, v));
}

QLabel* fieldLabel(QWidget* parent, const QString& text) {
  return ui_kit::textLabel(parent, px(parent, 13), QFont::Medium,
                           ui_kit::AppColors::of(parent).textSecondary, text);
}

}  // namespace

// The configured port goes first even when it is not listed, so that a port that is absent just
// now can still be shown as the selection. With COM3 configured and COM1, COM3, COM1 listed, the
// result is COM3, COM1. The listed order is otherwise kept, which matters because the drop-down is
// filled in this order.
std::vector<std::string> scalePortEntries(const std::string& configured,
                                          const std::vector<std::string>& listed) {
  std::vector<std::string> entries;
  const auto add = [&entries](const std::string& name) {
    if (!name.empty() && std::find(entries.begin(), entries.end(), name) == entries.end()) {
      entries.push_back(name);
    }
  };
  add(configured);
  for (const std::string& name : listed) add(name);
  return entries;
}

// The widget pointers have no initial value in the class, so each one that refresh() uses must be
// set before the render callback is registered at the end.
ScaleSection::ScaleSection(Consumer& consumer, QWidget* parent)
    : SettingsSectionCard(consumer, texts::kScale, ui_kit::Icon::scale, parent) {
  setObjectName(QStringLiteral("ScaleSection"));
  QVBoxLayout* body = column();
  body->addWidget(mutedText(this, text(texts::kScaleNote), px(this, 13)));
  body->addSpacing(px(this, 8));
  m_enabled = new SwitchRow(ui_kit::Icon::scale, text(texts::kScaleEnabled), QString(), this);
  m_enabled->setObjectName(QStringLiteral("settings-scale-enabled"));
  // clicked carries the state the row has just switched to. Unlike toggled, it is not sent when
  // code calls setChecked(), so showing a stored value cannot start another save.
  connect(m_enabled, &QAbstractButton::clicked, this,
          [this](bool on) { spawn(store(m_state.config.copyWith(on))); });
  body->addWidget(m_enabled);
  body->addSpacing(px(this, 8));

  auto* fields = new QHBoxLayout;
  fields->setSpacing(px(this, 12));
  auto* portColumn = new QVBoxLayout;
  portColumn->setSpacing(px(this, 4));
  portColumn->addWidget(fieldLabel(this, text(texts::kComPort)));
  m_port = new QComboBox(this);
  m_port->setObjectName(QStringLiteral("settings-scale-port"));
  m_port->setFixedHeight(px(this, 40));
  // activated is sent for a choice by the user, not for setCurrentIndex(), so refilling the list
  // in refresh() does not store a port.
  connect(m_port, &QComboBox::activated, this, [this](int index) {
    const std::string chosen = m_port->itemText(index).toStdString();
    if (chosen.empty()) return;
    spawn(store(m_state.config.copyWith(std::nullopt, chosen)));
  });
  portColumn->addWidget(m_port);
  // The stretch factors 2 and 1 give the port about twice the width of the line speed, for example
  // 200 and 100 of 300 pixels.
  fields->addLayout(portColumn, 2);
  auto* baudColumn = new QVBoxLayout;
  baudColumn->setSpacing(px(this, 4));
  baudColumn->addWidget(fieldLabel(this, text(texts::kBaudRate)));
  m_baud = new QLineEdit(this);
  m_baud->setObjectName(QStringLiteral("settings-scale-baud"));
  // The line speed is for reading: no signal of this field is connected, and refresh() fills it
  // from the config.
  m_baud->setReadOnly(true);
  m_baud->setFixedHeight(px(this, 40));
  baudColumn->addWidget(m_baud);
  fields->addLayout(baudColumn, 1);
  body->addLayout(fields);
  body->addSpacing(px(this, 12));

  m_status = new QLabel(this);
  m_status->setObjectName(QStringLiteral("settings-scale-status"));
  body->addWidget(m_status);
  m_error = mutedText(this, QString(), px(this, 13));
  m_error->setObjectName(QStringLiteral("settings-scale-error"));
  body->addWidget(m_error);
  m_portsNote = mutedText(this, QString(), px(this, 13));
  m_portsNote->setObjectName(QStringLiteral("settings-scale-ports-note"));
  body->addWidget(m_portsNote);
  body->addSpacing(px(this, 12));

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(px(this, 8));
  auto* refreshPorts = new ui_kit::PosButton(
      {.label = text(texts::kRefreshPorts),
       .onPressed =
           [this] {
             // The button does not list the ports itself. It raises a counter, say from 4 to 5, so
             // that every press sets a value different from the one before.
             auto& counter = m_consumer.read(scalePortsRefreshProvider.notifier());
             counter.setState(counter.state() + 1);
           },
       .icon = ui_kit::Icon::refresh,
       .height = s(this, 44),
       .outlined = true,
       .fontSize = s(this, 15),
       .radius = s(this, 10)},
      this);
  refreshPorts->setObjectName(QStringLiteral("settings-scale-refresh"));
  buttons->addWidget(refreshPorts, 1);
  m_reconnect = new ui_kit::PosButton({.label = text(texts::kReconnect),
                                       .onPressed = [this] { spawn(reconnect()); },
                                       .icon = ui_kit::Icon::cable,
                                       .height = s(this, 44),
                                       .outlined = true,
                                       .fontSize = s(this, 15),
                                       .radius = s(this, 10)},
                                      this);
  m_reconnect->setObjectName(QStringLiteral("settings-scale-reconnect"));
  buttons->addWidget(m_reconnect, 1);
  body->addLayout(buttons);

  // Both providers are watched, not just read, so the card follows them. The fields must be filled
  // before refresh(), which takes the state and the ports from them and not from the providers.
  m_consumer.render([this] {
    m_state = m_consumer.watch(scaleControllerProvider);
    const AsyncValue<std::vector<std::string>> ports =
        m_consumer.watch(availableScalePortsProvider);
    m_listing = ports.isLoading();
    m_portsError = ports.hasError() ? ports.errorText() : std::string();
    // An error empties the list even if an earlier value is still held, so old ports are not
    // offered beside the error text.
    m_ports = ports.hasValue() && !ports.hasError() ? *ports.value() : std::vector<std::string>{};
    refresh();
  });
}

void ScaleSection::refresh() {
  const ScaleConfig& config = m_state.config;
  m_enabled->showOn(config.enabled);
  {
    // Clearing and filling the box moves its current index several times; the blocker keeps those
    // steps from being announced as changes. It ends with this scope, before the box is enabled or
    // disabled below.
    const QSignalBlocker blocker(m_port);
    m_port->clear();
    for (const std::string& name : scalePortEntries(config.portName, m_ports)) {
      m_port->addItem(QString::fromStdString(name));
    }
    // The first item added to an empty combo box becomes current by itself. Setting -1 undoes that
    // when no port is configured, so the box does not suggest a choice nobody made. Otherwise
    // findText() finds the name, since scalePortEntries() always includes a configured one.
    m_port->setCurrentIndex(
        config.portName.empty() ? -1 : m_port->findText(QString::fromStdString(config.portName)));
  }
  m_port->setEnabled(config.enabled);
  m_baud->setText(QString::number(config.baudRate));
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  const QColor tone = m_state.connected ? ui_kit::SettingsTones::connected()
                                        : ui_kit::SettingsTones::disconnected();
  ui_kit::styleText(m_status, px(this, 14), QFont::DemiBold, tone);
  m_status->setText(m_state.connected ? l10n.text(texts::kConnected) + QStringLiteral(" · ") +
                                            l10n.text(texts::kCurrentWeight).arg(m_state.grams)
                                      : l10n.text(texts::kDisconnected));
  m_error->setVisible(m_state.error.has_value());
  m_error->setText(QString::fromStdString(m_state.error.value_or("")));
  // An empty list means "no ports" once the listing has finished; while it runs, the note stays
  // hidden unless there is an error. A failed listing also leaves m_ports empty, so the error text
  // is tested first when the note's text is chosen.
  const bool noPorts = !m_listing && m_ports.empty();
  m_portsNote->setVisible(!m_portsError.empty() || noPorts);
  m_portsNote->setText(!m_portsError.empty() ? QString::fromStdString(m_portsError)
                                             : l10n.text(texts::kNoPorts));
  m_reconnect->setEnabled(config.enabled);
}

// The config is taken by value so that it lives in the coroutine's frame; a reference to the
// caller's temporary would dangle after the first suspension.
QCoro::Task<> ScaleSection::store(ScaleConfig config) {
  // The controller outlives the card: a save that fails is not the card's to
  // show, it reaches the handler of uncaught errors.
  auto task = m_consumer.read(scaleControllerProvider.notifier()).updateConfig(std::move(config));
  co_await std::move(task);
}

QCoro::Task<> ScaleSection::reconnect() {
  auto task = m_consumer.read(scaleControllerProvider.notifier()).reconnect();
  co_await std::move(task);
}

}  // namespace cashier
