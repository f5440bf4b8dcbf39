/*
 * Shows the band that prints the open shift's X-report and sends the job to the print service.
 * XReportBar's render callback turns the shift, the print service and the texts into a fresh
 * XReportPanel; the panel fits its height to the window and hands the print action to its cell,
 * which runs it on a left release. An empty action is the one sign of "off" on the way down: the
 * panel then shows the reason in place of the hint, and the cell paints dimmed and ignores taps.
 * printXReport reads the shift and the service again at the tap, so it does not rely on what the
 * band was built from.
 */
#include "cashier/features/reports/presentation/x_report_panel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/features/print/application/receipt_texts.h"
#include "cashier/features/print/application/shop_identity_notifier.h"
#include "cashier/features/print/providers/print_providers.h"
#include "cashier/features/reports/domain/x_report.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/reports/x_report_texts.h"
#include "core/utils/uuid.h"
#include "ui_kit/elided_label.h"
#include "ui_kit/icons.h"
#include "ui_kit/report_tones.h"

namespace cashier {

namespace {

constexpr double kIconSize = 26;
constexpr double kLabelSize = 12;
constexpr double kCellMinWidth = 128;
constexpr double kCellPadding = 20;

// Measuring in sizeHint and drawing in paintEvent both take their font from here; with two
// different fonts the label would no longer fit the width asked for it. The size is held at 1 or
// more because QFont refuses a pixel size of 0.
QFont cellFont(const QWidget* context) {
  QFont font;
  font.setPixelSize(std::max(1, qRound(scaledSize(context, kLabelSize))));
  font.setWeight(QFont::ExtraBold);
  font.setLetterSpacing(QFont::AbsoluteSpacing, scaledSize(context, 0.7));
  return font;
}

}  // namespace

XReportPrintCell::XReportPrintCell(QString label, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), m_label(std::move(label)), m_onTap(std::move(onTap)) {
  setObjectName(QStringLiteral("x-report-print"));
  // Horizontally Minimum makes sizeHint's width the least a layout gives, so the whole label keeps
  // its room; vertically the cell fills the band.
  setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
  if (m_onTap) setCursor(Qt::PointingHandCursor);
}

QSize XReportPrintCell::sizeHint() const {
  const QFontMetrics metrics(cellFont(this));
  const int pad = qRound(scaledSize(this, kCellPadding));
  // The spaced letters are laid out in fractions of a pixel: the whole
  // pixels of the rounded advance would cut the label's last letters.
  const int label =
      static_cast<int>(std::ceil(QFontMetricsF(cellFont(this)).horizontalAdvance(m_label))) + 2;
  // With sizes left unscaled, a label 90.3 wide counts as 91 + 2 = 93 and gives 93 + 40 = 133; one
  // 80 wide gives 122 and is raised to 128.
  const int width = std::max(qRound(scaledSize(this, kCellMinWidth)), label + 2 * pad);
  return {width, qRound(scaledSize(this, kIconSize)) + metrics.height()};
}

QSize XReportPrintCell::minimumSizeHint() const {
  return {qRound(scaledSize(this, kCellMinWidth)), sizeHint().height()};
}

void XReportPrintCell::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor ink = m_onTap ? ui_kit::ReportTones::cellInk() : ui_kit::ReportTones::cellInkOff();
  const QFont font = cellFont(this);
  const QFontMetrics metrics(font);
  const double icon = scaledSize(this, kIconSize);
  const double pad = scaledSize(this, kCellPadding);
  // Icon and label are centred as one block: in a height of 76 with a text height of 15, top is
  // (76 - 26 - 15) / 2 = 17.5 and the label starts at 43.5.
  const double top = (height() - icon - metrics.height()) / 2.0;
  ui_kit::paintIcon(painter, QRectF(0, top, width(), icon), ui_kit::Icon::receiptLong, ink, icon,
                    m_icon);
  painter.setFont(font);
  painter.setPen(ink);
  const QRectF text(pad, top + icon, std::max(0.0, width() - 2 * pad), metrics.height());
  painter.drawText(text, Qt::AlignHCenter | Qt::AlignTop,
                   metrics.elidedText(m_label, Qt::ElideRight, qRound(text.width())));
}

// Qt sends the release to the widget that was pressed even when the pointer has left it, so the
// bounds check lets a user call off a tap by sliding away.
void XReportPrintCell::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  if (m_onTap && event->button() == Qt::LeftButton &&
      rect().contains(event->position().toPoint())) {
    // The action may rebuild the band, and this cell with it.
    const auto onTap = m_onTap;
    onTap();
  }
}

XReportPanel::XReportPanel(const AppLocalizations& l10n, std::function<void()> onPrint,
                           std::optional<QString> disabledReason, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("x-report-panel"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  const bool printable = static_cast<bool>(onPrint);
  auto* row = new QHBoxLayout(this);
  const int pad = qRound(scaledSize(this, 16));
  // No right, top or bottom margin: the cell reaches the band's end and fills its height.
  row->setContentsMargins(pad, 0, 0, 0);
  row->setSpacing(pad);
  // The reason is looked at only without an action; with neither, the line stays empty.
  auto* hint = new ui_kit::ElidedLabel(
      printable ? l10n.text(xReportTexts::kHint) : disabledReason.value_or(QString()), this);
  hint->setObjectName(QStringLiteral("x-report-hint"));
  QFont hintFont = hint->font();
  hintFont.setPixelSize(std::max(1, qRound(scaledSize(this, 13))));
  hint->setFont(hintFont);
  QPalette palette = hint->palette();
  palette.setColor(QPalette::WindowText, ui_kit::ReportTones::bandHint());
  hint->setPalette(palette);
  row->addWidget(hint, 1, Qt::AlignVCenter);
  m_cell = new XReportPrintCell(l10n.text(xReportTexts::kPrint), std::move(onPrint), this);
  row->addWidget(m_cell);
  fitHeight();
}

// The final window is known only once the panel is shown, so the filter is set here and moves
// along if the panel is later shown in another window. A panel that is its own window is not
// watched: its height would be worked out from itself at each resize.
void XReportPanel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  QWidget* shownIn = window();
  if (shownIn != m_watchedWindow && shownIn != this) {
    if (m_watchedWindow != nullptr) m_watchedWindow->removeEventFilter(this);
    m_watchedWindow = shownIn;
    m_watchedWindow->installEventFilter(this);
  }
  fitHeight();
}

// Only looks on: the base call does not consume the event, so the window still handles its own
// resize.
bool XReportPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_watchedWindow && event->type() == QEvent::Resize) fitHeight();
  return QWidget::eventFilter(watched, event);
}

void XReportPanel::fitHeight() {
  // With sizes left unscaled, a window 700 high gives 63, raised to 76; 900 gives 81; 1200 gives
  // 108, cut to 96.
  const double share = window()->height() * 0.09;
  setFixedHeight(qRound(std::clamp(share, scaledSize(this, 76), scaledSize(this, 96))));
}

void XReportPanel::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(), ui_kit::ReportTones::bandGround());
}

XReportBar::XReportBar(Consumer& consumer, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("x-report-bar"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  consumer.render([this, &consumer, column] {
    // All three values are watched before the branches, so a run that ends at "no shift" still
    // follows the print service and the language.
    const bool hasShift = consumer.watch(currentShiftProvider).has_value();
    const bool hasPrinting = consumer.watch(printServiceProvider) != nullptr;
    const AppLocalizations& l10n = *consumer.watch(appLocalizationsProvider);
    std::function<void()> onPrint;
    std::optional<QString> reason;
    if (!hasShift) {
      reason = l10n.text(xReportTexts::kNoShift);
    } else if (!hasPrinting) {
      reason = l10n.text(xReportTexts::kNoPrinter);
    } else {
      // The bar, not the panel, is passed as the origin: the panel is replaced at each render,
      // while the bar stays.
      onPrint = [this, &consumer] { printXReport(consumer.container(), this); };
    }
    // The old band may be the one whose tap led here: it goes once it returns.
    if (m_panel != nullptr) {
      // Hidden and out of the layout at once, so that the two bands never share the column while
      // the old one waits for its deletion.
      m_panel->hide();
      column->removeWidget(m_panel);
      m_panel->deleteLater();
    }
    m_panel = new XReportPanel(l10n, std::move(onPrint), std::move(reason), this);
    column->addWidget(m_panel);
  });
}

std::optional<std::string> printXReport(ProviderContainer& container, const QWidget* from) {
  const std::optional<core::Shift> shift = container.read(currentShiftProvider);
  const std::shared_ptr<PrintService> printing = container.read(printServiceProvider);
  // Checked before anything is built: a shift closed or a service gone since the band was rendered
  // ends here with no job and no message.
  if (!shift || !printing) return std::nullopt;
  const core::DateTime moment = container.read(timerFactoryProvider)->clock().now().toLocal();
  const ReceiptStrings strings = receiptStringsOf(ps(from), container);
  const std::optional<std::string> shopName = container.read(shopIdentityProvider).name;
  // Each call makes a new id, so two taps send jobs with two different ids.
  std::string id =
      printing->sendDirect(buildXReportJob(core::newUuidV4(), moment, *shift, shopName, strings));
  // Without a message bar the job has still been sent, and its id is returned all the same.
  if (auto* host = MessageBarHost::of(from)) {
    host->show({.text = container.read(appLocalizationsProvider)->text(xReportTexts::kSent)});
  }
  return id;
}

}  // namespace cashier

#include "moc_x_report_panel.cpp"
