/*
 * Connects the stress test dialog to the app's providers and shows a notice in its place when
 * there is no print service. show() is written to run again and again: it builds the view that
 * fits the current service, or hands a new port to the dialog already open. The port is the
 * dialog's only link to printing, made of functions and a result stream.
 */
#include "cashier/features/print/presentation/print_stress_test_dialog.h"

#include <utility>

#include <QLabel>
#include <QVBoxLayout>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/features/print/presentation/print_stress_test_parts.h"
#include "cashier/features/print/providers/print_providers.h"
#include "printing/dispatch/print_dispatcher.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"

namespace cashier {

namespace {

using print_stress_parts::kTitle;
using print_stress_parts::uz;

constexpr int kWidth = 520;

const char* const kUnavailable =
    "Chop etish yo'li mavjud emas: na lokal printer sozlangan, na server bilan ulanish bor.";

}  // namespace

CashierPrintStressTestDialog::CashierPrintStressTestDialog(Consumer& consumer, QWidget* parent)
    : DialogPanel(qRound(scaledSize(parent, kWidth)), parent), m_consumer(consumer) {
  setObjectName(QStringLiteral("cashier-print-stress-test-dialog"));
  m_column = new QVBoxLayout(this);
  m_column->setContentsMargins(0, 0, 0, 0);
  // Comes last because show() adds its child to m_column.
  consumer.render([this] { show(); });
}

void CashierPrintStressTestDialog::show() {
  const std::shared_ptr<PrintService> service = m_consumer.watch(printServiceProvider);
  const auto s = [this](qreal v) { return qRound(scaledSize(parentWidget(), v)); };
  if (!service) {
    // A deleted widget leaves its parent and layout by itself. The pointer has to be cleared, or a
    // service that returns later would be given to a dead dialog instead of a new one.
    delete m_dialog;
    m_dialog = nullptr;
    m_service = nullptr;
    // The notice is already up, so a repeated pass must not add a second one.
    if (m_unavailable != nullptr) return;
    const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
    m_unavailable = new QLabel;
    auto* box = new QVBoxLayout(m_unavailable);
    box->setContentsMargins(s(20), s(18), s(20), s(20));
    box->setSpacing(s(12));
    auto* title = ui_kit::styledLabel(uz(kTitle), s(19), QFont::Bold, colors.textPrimary);
    title->setObjectName(QStringLiteral("stress_title"));
    box->addWidget(title);
    auto* text = ui_kit::styledLabel(uz(kUnavailable), s(14), QFont::Normal, colors.textSecondary);
    text->setObjectName(QStringLiteral("stress_unavailable"));
    text->setWordWrap(true);
    box->addWidget(text);
    m_column->addWidget(m_unavailable);
    return;
  }
  // Does nothing when no notice is shown, so it can run on every pass that has a service.
  delete m_unavailable;
  m_unavailable = nullptr;

  const auto printer = localPrinterConfigOf(m_consumer.watch(localPrinterConfigProvider));
  const std::shared_ptr<printing::PrintDispatcher> dispatcher =
      m_consumer.watch(localPrintDispatcherProvider);
  PrintStressTestPort port;
  // The function holds its own reference to the service, which stays alive as long as the port
  // does.
  port.send = [service](printing::PrintJob job) { return service->sendDirect(std::move(job)); };
  port.results = m_consumer.watch(printResultEventsProvider);
  if (printer) port.printers.push_back({printer->id, printer->name + " (lokal)"});
  // Without a dispatcher queueDepth stays empty, and the dialog then hides its queue counter.
  if (dispatcher) {
    port.queueDepth = [dispatcher] {
      int sum = 0;
      // Adds up the queues of all printers: depths of 3 and 2 show as 5.
      for (const auto& [id, depth] : dispatcher->queueDepths()) sum += static_cast<int>(depth);
      return sum;
    };
  }
  // Keeps the open dialog, and with it the typed text, the counters and a run in progress.
  if (m_dialog != nullptr) {
    m_dialog->setPort(std::move(port));
    return;
  }
  // The timer factory is taken once, here; later passes replace the port alone.
  m_dialog = new PrintStressTestDialog(std::move(port), m_consumer.read(timerFactoryProvider),
                                       parentWidget());
  m_column->addWidget(m_dialog);
}

void showCashierPrintStressTestDialog(QWidget* context, ProviderContainer& container) {
  auto* dialog = makeConsumerWidget<CashierPrintStressTestDialog>(container, context);
  const DialogOptions options{.name = QStringLiteral("printStressTest")};
  spawn(showDialog(context, dialog, options));
}

}  // namespace cashier
