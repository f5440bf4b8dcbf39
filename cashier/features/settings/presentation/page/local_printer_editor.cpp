#include "cashier/features/settings/presentation/page/local_printer_editor.h"

#include <array>
#include <charconv>
#include <utility>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/fitted_scroll_area.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/features/settings/presentation/page/settings_rows.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/settings/settings_texts.h"
#include "core/utils/text.h"
#include "printing/transports/raw_spooler.h"
#include "printing/transports/system_print_transport.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/icons.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/spinner.h"
#include "ui_kit/text_label.h"

namespace cashier {

namespace texts = settingsTexts;

const Provider<std::shared_ptr<printing::RawSpooler>> systemPrinterSpoolerProvider(
    "systemPrinterSpoolerProvider", [](Ref&) { return std::shared_ptr<printing::RawSpooler>(); });

namespace {

// The editor's sizes are fixed: it does not follow the settings scale.
constexpr int kWidth = 420;
constexpr int kDefaultPort = 9100;
const std::array<const char*, 5> kEncodings{"utf-8", "cp1251", "cp866", "cp1252", "latin1"};

std::string trimmed(const std::string& text) {
  return std::string(core::trimText(text));
}

// The port text as an integer, when all of it is one.
std::optional<int64_t> portNumber(const std::string& text) {
  const std::string port = trimmed(text);
  int64_t value = 0;
  const char* end = port.data() + port.size();
  const auto [stop, error] = std::from_chars(port.data(), end, value);
  if (port.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

QLabel* errorLine(QWidget* parent, const QString& text, const QString& key) {
  auto* label =
      ui_kit::textLabel(parent, 12, QFont::Normal, ui_kit::AppColors::of(parent).danger, text);
  label->setObjectName(key);
  label->hide();
  return label;
}

QLabel* fieldLabel(QWidget* parent, const QString& text) {
  return ui_kit::textLabel(parent, 13, QFont::Medium, ui_kit::AppColors::of(parent).textSecondary,
                           text);
}

QToolButton* refreshButton(QWidget* parent, const QString& tooltip, const QString& key) {
  auto* button = new QToolButton(parent);
  button->setObjectName(key);
  button->setToolTip(tooltip);
  button->setFont(ui_kit::iconFont(20));
  button->setText(ui_kit::iconLigature(ui_kit::Icon::refresh));
  button->setAutoRaise(true);
  button->setFixedSize(36, 36);
  return button;
}

// Two or more chips of which exactly one (or, for a stored value that is
// none of them, none) is chosen.
QHBoxLayout* segments(std::initializer_list<SettingsChoiceChip*> chips) {
  auto* row = new QHBoxLayout;
  row->setSpacing(8);
  for (SettingsChoiceChip* chip : chips) row->addWidget(chip, 1);
  return row;
}

}  // namespace

LocalPrinterFault checkLocalPrinterForm(const LocalPrinterForm& form) {
  if (form.transport == "tcp") {
    if (trimmed(form.host).empty()) return LocalPrinterFault::host;
    const std::optional<int64_t> port = portNumber(form.port);
    if (port && (*port < 0 || *port > 65535)) return LocalPrinterFault::port;
    return LocalPrinterFault::none;
  }
  return trimmed(form.systemPrinter).empty() ? LocalPrinterFault::systemPrinter
                                             : LocalPrinterFault::none;
}

printing::PrinterConfig localPrinterFromForm(const LocalPrinterForm& form) {
  printing::PrinterConfig config;
  config.id = form.id.value_or("local");
  const std::string name = trimmed(form.name);
  config.name = name.empty() ? "Local" : name;
  config.role = printing::PrinterRole::receipt;
  if (form.transport == "tcp") {
    config.transport =
        printing::TcpPrinterTransport{.host = trimmed(form.host),
                                      .port = portNumber(form.port).value_or(kDefaultPort),
                                      .connectTimeout = std::chrono::milliseconds(4000)};
  } else {
    config.transport = printing::SystemPrinterTransport{.queue = trimmed(form.systemPrinter)};
  }
  config.encoding = form.encoding;
  config.paperWidthMm = form.paperWidthMm;
  config.renderMode = form.renderMode;
  config.leftMarginDots = 0;
  config.stationId = std::nullopt;
  config.userFontSize = std::nullopt;
  return config;
}

LocalPrinterEditorDialog::LocalPrinterEditorDialog(Consumer& consumer,
                                                   std::optional<printing::PrinterConfig> printer,
                                                   QWidget* parent)
    : DialogPanel(kWidth, parent), m_consumer(consumer), m_printer(std::move(printer)) {
  setObjectName(QStringLiteral("LocalPrinterEditorDialog"));
  const auto* tcp = m_printer ? m_printer->transport.as<printing::TcpPrinterTransport>() : nullptr;
  const auto* system =
      m_printer ? m_printer->transport.as<printing::SystemPrinterTransport>() : nullptr;
  _transport = tcp != nullptr ? "tcp" : "system";
  if (system != nullptr) _systemPrinter = system->queue;
  _paperWidthMm = m_printer ? m_printer->paperWidthMm : 80;
  _renderMode = m_printer ? m_printer->renderMode : printing::PrinterRenderMode::escpos;
  _encoding = m_printer ? m_printer->encoding : "utf-8";

  const auto colors = ui_kit::AppColors::of(this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(24, 24, 24, 16);
  outer->setSpacing(16);
  outer->addWidget(
      ui_kit::textLabel(this, 20, QFont::DemiBold, colors.textPrimary, text(texts::kLocalPrinter)));
  auto* form = new QWidget;
  auto* column = new QVBoxLayout(form);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* scroll = new FittedScrollArea(form, this);
  outer->addWidget(scroll, 1);

  column->addWidget(fieldLabel(form, text(texts::kPrinterName)));
  _nameCtrl = new QLineEdit(QString::fromStdString(m_printer ? m_printer->name : "Local"), form);
  _nameCtrl->setObjectName(QStringLiteral("printer-name"));
  column->addWidget(_nameCtrl);

  m_system = new SettingsChoiceChip(text(texts::kSystem), ui_kit::Icon::print, form);
  m_system->setObjectName(QStringLiteral("printer-transport-system"));
  m_tcp = new SettingsChoiceChip(text(texts::kTcp), ui_kit::Icon::lan, form);
  m_tcp->setObjectName(QStringLiteral("printer-transport-tcp"));
  column->addLayout(segments({m_system, m_tcp}));
  for (auto [chip, value] : {std::pair{m_system, "system"}, std::pair{m_tcp, "tcp"}}) {
    connect(chip, &QAbstractButton::clicked, this, [this, value = std::string(value)] {
      _transport = value;
      showTransport();
    });
  }

  m_systemBox = new QWidget(form);
  auto* systemColumn = new QVBoxLayout(m_systemBox);
  systemColumn->setContentsMargins(0, 0, 0, 0);
  systemColumn->setSpacing(4);
  m_picker = new QStackedWidget(m_systemBox);
  auto* searching = new QWidget;
  searching->setObjectName(QStringLiteral("printer-searching"));
  auto* searchingRow = new QHBoxLayout(searching);
  searchingRow->setContentsMargins(0, 8, 0, 8);
  auto* spinner = new ui_kit::Spinner(2.0, searching);
  spinner->setFixedSize(18, 18);
  searchingRow->addWidget(spinner);
  searchingRow->addWidget(ui_kit::textLabel(searching, 13, QFont::Normal, colors.textSecondary,
                                            text(texts::kSearchingPrinters)),
                          1);
  m_picker->addWidget(searching);

  auto* typed = new QWidget;
  auto* typedColumn = new QVBoxLayout(typed);
  typedColumn->setContentsMargins(0, 0, 0, 0);
  typedColumn->setSpacing(4);
  typedColumn->addWidget(fieldLabel(typed, text(texts::kSystemPrinterName)));
  auto* typedRow = new QHBoxLayout;
  m_systemField = new QLineEdit(QString::fromStdString(_systemPrinter.value_or("")), typed);
  m_systemField->setObjectName(QStringLiteral("printer-system-field"));
  connect(m_systemField, &QLineEdit::textEdited, this,
          [this](const QString& value) { _systemPrinter = value.toStdString(); });
  typedRow->addWidget(m_systemField, 1);
  auto* typedRefresh =
      refreshButton(typed, text(texts::kRefresh), QStringLiteral("printer-system-refresh"));
  connect(typedRefresh, &QToolButton::clicked, this, [this] { refreshPrinters(); });
  typedRow->addWidget(typedRefresh);
  typedColumn->addLayout(typedRow);
  auto* note =
      ui_kit::textLabel(typed, 12, QFont::Normal, colors.textMuted, text(texts::kNoPrinterFound));
  note->setObjectName(QStringLiteral("printer-system-note"));
  note->setWordWrap(true);
  typedColumn->addWidget(note);
  m_picker->addWidget(typed);

  auto* listed = new QWidget;
  auto* listedColumn = new QVBoxLayout(listed);
  listedColumn->setContentsMargins(0, 0, 0, 0);
  listedColumn->setSpacing(4);
  listedColumn->addWidget(fieldLabel(listed, text(texts::kSystemPrinterName)));
  auto* listedRow = new QHBoxLayout;
  m_systemCombo = new QComboBox(listed);
  m_systemCombo->setObjectName(QStringLiteral("printer-system-combo"));
  m_systemCombo->setFixedHeight(40);
  connect(m_systemCombo, &QComboBox::activated, this,
          [this](int index) { _systemPrinter = m_systemCombo->itemText(index).toStdString(); });
  listedRow->addWidget(m_systemCombo, 1);
  auto* listedRefresh =
      refreshButton(listed, text(texts::kRefresh), QStringLiteral("printer-combo-refresh"));
  connect(listedRefresh, &QToolButton::clicked, this, [this] { refreshPrinters(); });
  listedRow->addWidget(listedRefresh);
  listedColumn->addLayout(listedRow);
  m_picker->addWidget(listed);
  systemColumn->addWidget(m_picker);
  m_systemError = errorLine(m_systemBox, text(texts::kSystemPrinterName),
                            QStringLiteral("printer-system-error"));
  systemColumn->addWidget(m_systemError);
  column->addWidget(m_systemBox);

  m_tcpBox = new QWidget(form);
  auto* tcpRow = new QHBoxLayout(m_tcpBox);
  tcpRow->setContentsMargins(0, 0, 0, 0);
  tcpRow->setSpacing(8);
  auto* hostColumn = new QVBoxLayout;
  hostColumn->setSpacing(4);
  hostColumn->addWidget(fieldLabel(m_tcpBox, text(texts::kHost)));
  _hostCtrl = new QLineEdit(QString::fromStdString(tcp != nullptr ? tcp->host : ""), m_tcpBox);
  _hostCtrl->setObjectName(QStringLiteral("printer-host"));
  _hostCtrl->setPlaceholderText(text(texts::kHostHint));
  hostColumn->addWidget(_hostCtrl);
  m_hostError = errorLine(m_tcpBox, text(texts::kHost), QStringLiteral("printer-host-error"));
  hostColumn->addWidget(m_hostError);
  hostColumn->addStretch(1);
  tcpRow->addLayout(hostColumn, 3);
  auto* portColumn = new QVBoxLayout;
  portColumn->setSpacing(4);
  portColumn->addWidget(fieldLabel(m_tcpBox, text(texts::kPort)));
  _portCtrl = new QLineEdit(QString::number(tcp != nullptr ? tcp->port : kDefaultPort), m_tcpBox);
  _portCtrl->setObjectName(QStringLiteral("printer-port"));
  _portCtrl->setInputMethodHints(Qt::ImhDigitsOnly);
  portColumn->addWidget(_portCtrl);
  m_portError = errorLine(m_tcpBox, text(texts::kPort), QStringLiteral("printer-port-error"));
  portColumn->addWidget(m_portError);
  portColumn->addStretch(1);
  tcpRow->addLayout(portColumn, 1);
  column->addWidget(m_tcpBox);

  m_paper58 = new SettingsChoiceChip(text(texts::kPaper58), std::nullopt, form);
  m_paper58->setObjectName(QStringLiteral("printer-paper-58"));
  m_paper80 = new SettingsChoiceChip(text(texts::kPaper80), std::nullopt, form);
  m_paper80->setObjectName(QStringLiteral("printer-paper-80"));
  column->addLayout(segments({m_paper58, m_paper80}));
  for (auto [chip, width] : {std::pair{m_paper58, 58}, std::pair{m_paper80, 80}}) {
    connect(chip, &QAbstractButton::clicked, this, [this, width = width] {
      _paperWidthMm = width;
      showTransport();
    });
  }
  m_escpos = new SettingsChoiceChip(text(texts::kTextMode), ui_kit::Icon::textFields, form);
  m_escpos->setObjectName(QStringLiteral("printer-render-escpos"));
  m_raster = new SettingsChoiceChip(text(texts::kImageMode), ui_kit::Icon::image, form);
  m_raster->setObjectName(QStringLiteral("printer-render-raster"));
  column->addLayout(segments({m_escpos, m_raster}));
  for (auto [chip, mode] : {std::pair{m_escpos, printing::PrinterRenderMode::escpos},
                            std::pair{m_raster, printing::PrinterRenderMode::raster}}) {
    connect(chip, &QAbstractButton::clicked, this, [this, mode = mode] {
      _renderMode = mode;
      showTransport();
    });
  }

  column->addWidget(fieldLabel(form, text(texts::kEncoding)));
  m_encoding = new QComboBox(form);
  m_encoding->setObjectName(QStringLiteral("printer-encoding"));
  m_encoding->setFixedHeight(40);
  for (const char* encoding : kEncodings) m_encoding->addItem(QString::fromLatin1(encoding));
  if (m_encoding->findText(QString::fromStdString(_encoding)) < 0) {
    m_encoding->addItem(QString::fromStdString(_encoding));
  }
  m_encoding->setCurrentText(QString::fromStdString(_encoding));
  connect(m_encoding, &QComboBox::currentTextChanged, this, [this](const QString& value) {
    _encoding = value.isEmpty() ? "utf-8" : value.toStdString();
  });
  column->addWidget(m_encoding);
  column->addStretch(1);

  auto* actions = new QHBoxLayout;
  actions->addStretch(1);
  auto* cancel = new ui_kit::PosButton({.label = text(texts::kCancel),
                                        .onPressed =
                                            [this] {
                                              if (auto* navigator = Navigator::of(this)) {
                                                navigator->pop();
                                              }
                                            },
                                        .height = 40,
                                        .outlined = true,
                                        .fontSize = 14,
                                        .radius = 8},
                                       this);
  cancel->setObjectName(QStringLiteral("printer-cancel"));
  actions->addWidget(cancel);
  auto* saveButton = new ui_kit::PosButton({.label = text(texts::kSave),
                                            .onPressed = [this] { save(); },
                                            .height = 40,
                                            .fontSize = 14,
                                            .radius = 8},
                                           this);
  saveButton->setObjectName(QStringLiteral("printer-save"));
  actions->addWidget(saveButton);
  outer->addLayout(actions);

  showTransport();
  showPicker();
  refreshPrinters();
}

LocalPrinterEditorDialog::~LocalPrinterEditorDialog() = default;

QString LocalPrinterEditorDialog::text(const LocalizedText& text) const {
  return m_consumer.read(appLocalizationsProvider)->text(text);
}

void LocalPrinterEditorDialog::refreshPrinters() {
  spawn(loadPrinters());
}

QCoro::Task<> LocalPrinterEditorDialog::loadPrinters() {
  // A later press supersedes the answer of an earlier one.
  const int listing = ++m_listing;
  _loadingPrinters = true;
  showPicker();
  auto task = printing::listSystemPrinters(m_consumer.read(systemPrinterSpoolerProvider));
  std::vector<std::string> printers = co_await std::move(task);
  if (listing != m_listing) co_return;
  _printers = std::move(printers);
  _loadingPrinters = false;
  if (trimmed(_systemPrinter.value_or("")).empty() && !_printers.empty()) {
    _systemPrinter = _printers.front();
    m_systemField->setText(QString::fromStdString(*_systemPrinter));
  }
  showPicker();
}

void LocalPrinterEditorDialog::showTransport() {
  const bool tcp = _transport == "tcp";
  m_system->setChecked(!tcp);
  m_tcp->setChecked(tcp);
  m_systemBox->setVisible(!tcp);
  m_tcpBox->setVisible(tcp);
  m_paper58->setChecked(_paperWidthMm == 58);
  m_paper80->setChecked(_paperWidthMm == 80);
  m_escpos->setChecked(_renderMode == printing::PrinterRenderMode::escpos);
  m_raster->setChecked(_renderMode == printing::PrinterRenderMode::raster);
  updateGeometry();
}

void LocalPrinterEditorDialog::showPicker() {
  if (_loadingPrinters) {
    m_picker->setCurrentIndex(0);
    return;
  }
  if (_printers.empty()) {
    m_picker->setCurrentIndex(1);
    return;
  }
  const std::string chosen = trimmed(_systemPrinter.value_or(""));
  const QSignalBlocker blocker(m_systemCombo);
  m_systemCombo->clear();
  for (const std::string& name : _printers) m_systemCombo->addItem(QString::fromStdString(name));
  // A name typed by hand stays on offer after a refresh.
  if (!chosen.empty() && m_systemCombo->findText(QString::fromStdString(chosen)) < 0) {
    m_systemCombo->addItem(QString::fromStdString(chosen));
  }
  m_systemCombo->setCurrentIndex(m_systemCombo->findText(QString::fromStdString(chosen)));
  m_picker->setCurrentIndex(2);
}

LocalPrinterForm LocalPrinterEditorDialog::form() const {
  return {.id = m_printer ? std::optional<std::string>(m_printer->id) : std::nullopt,
          .name = _nameCtrl->text().toStdString(),
          .transport = _transport,
          .systemPrinter = _systemPrinter.value_or(""),
          .host = _hostCtrl->text().toStdString(),
          .port = _portCtrl->text().toStdString(),
          .paperWidthMm = _paperWidthMm,
          .renderMode = _renderMode,
          .encoding = _encoding};
}

void LocalPrinterEditorDialog::save() {
  const LocalPrinterForm current = form();
  const LocalPrinterFault fault = checkLocalPrinterForm(current);
  m_systemError->setVisible(fault == LocalPrinterFault::systemPrinter);
  m_hostError->setVisible(fault == LocalPrinterFault::host);
  m_portError->setVisible(fault == LocalPrinterFault::port);
  if (fault != LocalPrinterFault::none) return;
  if (auto* navigator = Navigator::of(this)) {
    navigator->pop(QVariant::fromValue(localPrinterFromForm(current)));
  }
}

QCoro::Task<std::optional<printing::PrinterConfig>> showLocalPrinterEditor(
    QWidget* context, ProviderContainer& container,
    std::optional<printing::PrinterConfig> printer) {
  auto* dialog = makeConsumerWidget<LocalPrinterEditorDialog>(container, std::move(printer));
  DialogOptions options{.name = QStringLiteral("local-printer-editor")};
  const RouteResult result = co_await showDialog(context, dialog, std::move(options));
  if (!result || !result->canConvert<printing::PrinterConfig>()) co_return std::nullopt;
  co_return result->value<printing::PrinterConfig>();
}

}  // namespace cashier
