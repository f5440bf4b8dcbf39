/*
 * Builds the printer card: a test print, the state of the local printer, and its setup and
 * removal. The printer shown comes from a watched provider. configure() and clear() write to the
 * store and then invalidate that provider, which runs the render callback and so updates m_printer
 * and the card. The test button has two uses, told apart by an event filter, a timer and the flag
 * m_longPressed: a tap prints, a long press opens the stress test dialog.
 */
#include "cashier/features/settings/presentation/page/printer_section.h"

#include <chrono>
#include <utility>

#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/time/timer_factory.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/features/print/application/receipt_texts.h"
#include "cashier/features/print/presentation/print_stress_test_dialog.h"
#include "cashier/features/print/providers/print_providers.h"
#include "cashier/features/settings/presentation/page/local_printer_editor.h"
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

// How long the button must be held before the press counts as long.
constexpr auto kLongPress = std::chrono::milliseconds(500);
// Given to the label as it is, without going through px().
constexpr int kHeadingSize = 18;  // fixed

int px(const QWidget* context, qreal v) {
  return qRound(s(context, v));
}

}  // namespace

// Joins name, transport, paper width and, in raster mode, the mark. A printer "Bar" on the system
// queue "POS" with 80 mm paper gives "Bar · POS · 80mm".
QString localPrinterStatus(const printing::PrinterConfig& printer, const QString& noopTransport,
                           const QString& rasterMark) {
  // Stays in place for a transport that is neither a system queue nor TCP.
  QString transport = noopTransport;
  if (const auto* system = printer.transport.as<printing::SystemPrinterTransport>()) {
    transport = QString::fromStdString(system->queue);
  } else if (const auto* tcp = printer.transport.as<printing::TcpPrinterTransport>()) {
    transport = QStringLiteral("TCP %1:%2").arg(QString::fromStdString(tcp->host)).arg(tcp->port);
  }
  QString status = QStringLiteral("%1 · %2 · %3mm")
                       .arg(QString::fromStdString(printer.name), transport)
                       .arg(printer.paperWidthMm);
  if (printer.renderMode == printing::PrinterRenderMode::raster) status += rasterMark;
  return status;
}

PrinterSection::PrinterSection(Consumer& consumer, QWidget* parent)
    : SettingsSectionCard(consumer, texts::kPrinter, ui_kit::Icon::print, parent) {
  setObjectName(QStringLiteral("PrinterSection"));
  const auto colors = ui_kit::AppColors::of(this);
  QVBoxLayout* body = column();
  body->addWidget(mutedText(this, text(texts::kPrinterNote), px(this, 13)));
  body->addSpacing(px(this, 12));
  // The tap handler reads and clears the flag in one step, so a long press swallows just the one
  // tap that ends it.
  m_test = new ui_kit::PosButton({.label = text(texts::kTestPrint),
                                  .onPressed =
                                      [this] {
                                        // The release that ends a long press is no tap.
                                        if (std::exchange(m_longPressed, false)) return;
                                        spawn(testPrint());
                                      },
                                  .icon = ui_kit::Icon::print,
                                  .height = s(this, 44),
                                  .fontSize = s(this, 15),
                                  .radius = s(this, 10)},
                                 this);
  m_test->setObjectName(QStringLiteral("settings-test-print"));
  // The filter sees the mouse events of the button before the button does, so the flag is already
  // reset when a new press is handled.
  m_test->installEventFilter(this);
  // One shot for each press, so holding on does not open the dialog again.
  m_longPress.setSingleShot(true);
  m_longPress.setInterval(kLongPress);
  connect(&m_longPress, &QTimer::timeout, this, [this] {
    // Set before the dialog opens, so it is in place whenever the release reaches the tap handler.
    m_longPressed = true;
    showCashierPrintStressTestDialog(this, m_consumer.container());
  });
  body->addWidget(m_test, 0, Qt::AlignLeft);
  body->addSpacing(px(this, 16));
  body->addWidget(ui_kit::textLabel(this, kHeadingSize, QFont::DemiBold, colors.textPrimary,
                                    text(texts::kLocalPrinter)));
  body->addSpacing(px(this, 4));
  // Stands until the render callback has looked the printer up.
  m_status = mutedText(this, text(texts::kNotConfigured), px(this, 13));
  m_status->setObjectName(QStringLiteral("settings-printer-status"));
  body->addWidget(m_status);
  body->addSpacing(px(this, 8));
  auto* actions = new QHBoxLayout;
  actions->setSpacing(px(this, 8));
  auto* configureButton = new ui_kit::PosButton({.label = text(texts::kConfigure),
                                                 .onPressed = [this] { spawn(configure()); },
                                                 .icon = ui_kit::Icon::edit,
                                                 .height = s(this, 44),
                                                 .outlined = true,
                                                 .fontSize = s(this, 15),
                                                 .radius = s(this, 10)},
                                                this);
  configureButton->setObjectName(QStringLiteral("settings-printer-configure"));
  actions->addWidget(configureButton, 1);
  auto* clearButton = new ui_kit::PosButton({.label = text(texts::kClear),
                                             .onPressed = [this] { spawn(clear()); },
                                             .color = colors.danger,
                                             .height = s(this, 44),
                                             .outlined = true,
                                             .fontSize = s(this, 15),
                                             .radius = s(this, 10),
                                             .borderWidth = 0},
                                            this);
  clearButton->setObjectName(QStringLiteral("settings-printer-clear"));
  // Kept as a member because refresh() hides the button while there is no printer to clear.
  m_clear = clearButton;
  actions->addWidget(clearButton);
  body->addLayout(actions);
  body->addSpacing(px(this, 8));
  body->addWidget(mutedText(this, text(texts::kDirectHint), px(this, 13)));
  m_lastJob = new QLabel(this);
  m_lastJob->setObjectName(QStringLiteral("settings-last-job"));
  QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  mono.setPixelSize(px(this, 12));
  m_lastJob->setFont(mono);
  m_lastJob->hide();
  body->addSpacing(px(this, 8));
  body->addWidget(m_lastJob);

  // Runs again whenever the configuration provider changes. m_printer is set first, since
  // refresh() reads the printer from it and not from the provider.
  m_consumer.render([this] {
    m_printer = localPrinterConfigOf(m_consumer.watch(localPrinterConfigProvider));
    refresh();
  });
}

void PrinterSection::refresh() {
  m_status->setText(m_printer ? localPrinterStatus(*m_printer, text(texts::kNoopTransport),
                                                   text(texts::kRasterMark))
                              : text(texts::kNotConfigured));
  m_clear->setVisible(m_printer.has_value());
  m_lastJob->setVisible(_lastJobId.has_value());
  if (_lastJobId) {
    // The first eight characters are enough to recognize a job: "a1b2c3d4e5" shows as "a1b2c3d4…".
    // substr() takes a shorter id whole.
    m_lastJob->setText(text(texts::kLastJob) + QString::fromStdString(_lastJobId->substr(0, 8)) +
                       QStringLiteral("…"));
  }
}

// Times the press on the test button. Released after 300 ms, the timer stops and the tap prints.
// Held for 500 ms, the timer fires, opens the dialog and marks the coming release as no tap.
// Moving off the button also stops the timer. The events are watched, not consumed here, and go on
// to the base class.
bool PrinterSection::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_test) {
    if (event->type() == QEvent::MouseButtonPress) {
      // Clears a mark left by a long press that ended away from the button and so produced no tap
      // to use it up.
      m_longPressed = false;
      m_longPress.start();
    } else if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::Leave) {
      m_longPress.stop();
    }
  }
  return SettingsSectionCard::eventFilter(watched, event);
}

QCoro::Task<> PrinterSection::testPrint() {
  const std::shared_ptr<PrintService> service = m_consumer.read(printServiceProvider);
  MessageBarHost* bars = MessageBarHost::of(this);
  // Without a service nothing can be printed. The user is told so if there is a message bar to say
  // it in.
  if (!service) {
    if (bars != nullptr) {
      bars->show({.text = text(texts::kNoPrintService),
                  .background = ui_kit::SettingsTones::failureBar()});
    }
    co_return;
  }
  const ReceiptStrings strings = receiptStringsOf(ps(this), m_consumer.container());
  // Taken from the provided clock, not straight from the system, so the printed time agrees with
  // the clock the timers use.
  const core::DateTime now = m_consumer.read(timerFactoryProvider)->clock().now().toLocal();
  auto task = service->requestTest(
      {.lines = {strings.testBody(), strings.date() + " " + now.toIso8601()}, .strings = strings});
  const std::optional<std::string> jobId = co_await std::move(task);
  // Nothing was sent: saying it was asked for would be untrue.
  if (!jobId) co_return;
  _lastJobId = jobId;
  refresh();
  // Looked up anew after the wait instead of reusing the pointer found before it.
  if (auto* host = MessageBarHost::of(this)) {
    host->show({.text = text(texts::kTestRequested), .duration = std::chrono::seconds(2)});
  }
}

// Opens the editor on the current printer, or on none if nothing is configured yet. An empty
// result means there is nothing to save, and the stored printer stays.
QCoro::Task<> PrinterSection::configure() {
  auto task = showLocalPrinterEditor(this, m_consumer.container(), m_printer);
  const std::optional<printing::PrinterConfig> edited = co_await std::move(task);
  if (!edited) co_return;
  const LocalPrinterStore store = m_consumer.read(localPrinterStoreProvider);
  auto saving = store.save(*edited);
  co_await std::move(saving);
  // Only after the save has finished: invalidated earlier, the provider could load the old
  // configuration again and the card would keep showing it.
  m_consumer.container().invalidate(localPrinterConfigProvider);
}

QCoro::Task<> PrinterSection::clear() {
  const LocalPrinterStore store = m_consumer.read(localPrinterStoreProvider);
  auto clearing = store.clear();
  co_await std::move(clearing);
  // As in configure(), the store comes first. The provider's next value, without a printer, then
  // hides the clear button and resets the status.
  m_consumer.container().invalidate(localPrinterConfigProvider);
}

}  // namespace cashier
