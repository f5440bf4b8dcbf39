/*
 * Lets the user choose report sections and a format, then gathers the data and saves it as a
 * spreadsheet or PDF, or queues it for printing. The constructor builds the widgets once; _render
 * sets all that varies on them from m_busy, m_format and m_sections, so a change to one of these
 * must be followed by a call to it. _confirm runs the whole export: permission, repository,
 * bundle, then the format's own step. After each wait it asks whether the dialog is still there
 * before going on. The export steps report trouble by throwing, and _confirm turns that into a
 * notice on a message bar that can outlive the dialog.
 */
#include "cashier/features/reports/presentation/report_export_dialog.h"

#include <exception>
#include <limits>
#include <stdexcept>
#include <utility>

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QSaveFile>
#include <QVBoxLayout>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/errors/failure.h"
#include "cashier/core/logging/file_logging.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/core/ui/screen_guard.h"
#include "cashier/core/ws/ws_providers.h"
#include "cashier/features/auth/presentation/permission_gates.h"
#include "cashier/features/print/providers/print_providers.h"
#include "cashier/features/reports/data/report_pdf.h"
#include "cashier/features/reports/data/report_xlsx.h"
#include "cashier/features/reports/domain/report_formats.h"
#include "cashier/features/reports/domain/report_print_job.h"
#include "cashier/features/reports/providers/reports_providers.h"
#include "cashier/features/settings/providers/settings_file_dialogs_provider.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/reports/report_export_texts.h"
#include "core/utils/uuid.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/button_tones.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/report_tones.h"

namespace cashier {

namespace texts = reportExportTexts;

namespace {

constexpr const char* kExportPermission = "analytics.reports.export";

// One check box of the dialog. The label is kept as a LocalizedText and turned into words only
// when the box is made; the key ends the box's object name, as in "report-export-section-orders".
struct SectionRow {
  ReportSection section;
  const char* key;
  LocalizedText label;
};
// The order here is the order on screen, and a row's index is also its box's index in m_checks. A
// new section needs a row here, a place in m_checks and an entry in the constructor's initial
// m_sections.
constexpr std::array<SectionRow, 5> kSectionRows{{
    {ReportSection::overall, "overall", texts::kOverall},
    {ReportSection::employees, "employees", texts::kEmployees},
    {ReportSection::categories, "categories", texts::kCategories},
    {ReportSection::products, "products", texts::kProducts},
    {ReportSection::orders, "orders", texts::kOrders},
}};

struct FormatSegment {
  ReportExportFormat format;
  const char* key;
  LocalizedText label;
  ui_kit::Icon icon;
};
// A segment's index is its button's index in m_formats, which _render relies on to match look and
// handler to format.
constexpr std::array<FormatSegment, 3> kFormatSegments{{
    {ReportExportFormat::excel, "excel", texts::kExcel, ui_kit::Icon::gridView},
    {ReportExportFormat::pdf, "pdf", texts::kPdf, ui_kit::Icon::pictureAsPdf},
    {ReportExportFormat::print, "print", texts::kPrint, ui_kit::Icon::print},
}};

// A failure the export itself raises; it reads "Exception: " + its message.
class ExportError : public std::runtime_error {
 public:
  explicit ExportError(const QString& message)
      : std::runtime_error("Exception: " + message.toStdString()) {}
};

// Rethrowing is the way to learn the type behind an exception_ptr. The pointer must not be null,
// for which rethrow_exception has no defined result. Failure is caught first so that it speaks
// through its own toString().
QString errorText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const Failure& failure) {
    return QString::fromStdString(failure.toString());
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("Exception");
  }
}

// A failure told as it stands, without the export error's prefix.
class ExportNotice : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The notice of a failure raised while writing or printing.
QString errorNotice(const AppLocalizations& l10n, const std::exception_ptr& error) {
  // An ExportNotice is returned bare. Anything else falls out of the empty handler and is rethrown
  // a second time inside errorText, so an ExportError of "x" reads as the error text followed by
  // "Exception: x".
  try {
    std::rethrow_exception(error);
  } catch (const ExportNotice& notice) {
    return QString::fromUtf8(notice.what());
  } catch (...) {
  }
  return l10n.text(texts::kError) + errorText(error);
}

}  // namespace

// m_sections starts with all five sections, matching the boxes, which all start ticked.
ReportExportDialog::ReportExportDialog(Consumer& consumer, ReportRange range,
                                       ReportExportDialogOptions options, QWidget* parent)
    : DialogPanel(qRound(scaledSize(parent, 408)), parent),
      m_consumer(consumer),
      m_range(std::move(range)),
      m_options(std::move(options)),
      m_sections{ReportSection::overall, ReportSection::employees, ReportSection::categories,
                 ReportSection::products, ReportSection::orders} {
  setObjectName(QStringLiteral("report-export-dialog"));
  const auto s = [parent](double n) { return qRound(scaledSize(parent, n)); };
  const auto tokens = ui_kit::AppColors::of(parent != nullptr ? parent : this);
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(s(24), s(24), s(24), s(16));
  column->setSpacing(s(6));
  auto* title =
      ui_kit::styledLabel(l10n.text(texts::kTitle), s(20), QFont::Bold, tokens.textPrimary);
  title->setObjectName(QStringLiteral("report-export-title"));
  column->addWidget(title);
  column->addSpacing(s(8));

  QFont rowFont = font();
  rowFont.setPixelSize(s(15));
  for (std::size_t i = 0; i < kSectionRows.size(); ++i) {
    const SectionRow& row = kSectionRows[i];
    auto* check = new QCheckBox(l10n.text(row.label), this);
    check->setObjectName(QStringLiteral("report-export-section-") + QLatin1String(row.key));
    check->setFont(rowFont);
    // Ticked before the signal is connected, so this does not call _toggle, whose _render would
    // reach for buttons that are not made yet.
    check->setChecked(true);
    connect(check, &QCheckBox::stateChanged, this, [this, section = row.section](int state) {
      // An undecided box counts as off.
      _toggle(section, state == Qt::Checked);
    });
    column->addWidget(check);
    m_checks[i] = check;
  }
  column->addSpacing(s(12));

  auto* segments = new QHBoxLayout;
  segments->setSpacing(s(6));
  for (std::size_t i = 0; i < kFormatSegments.size(); ++i) {
    const FormatSegment& segment = kFormatSegments[i];
    // No handler is given here: _render installs it, together with the colours that depend on the
    // chosen format.
    auto* button = new ui_kit::PosButton({.label = l10n.text(segment.label),
                                          .icon = segment.icon,
                                          .minWidth = std::numeric_limits<qreal>::infinity(),
                                          .height = static_cast<qreal>(s(40)),
                                          .fontSize = static_cast<qreal>(s(14)),
                                          .radius = static_cast<qreal>(s(10))});
    button->setObjectName(QStringLiteral("report-export-format-") + QLatin1String(segment.key));
    segments->addWidget(button, 1);
    m_formats[i] = button;
  }
  // The buttons were made without a parent; joining the row to the dialog's own layout is what
  // makes them the dialog's children. The actions row below works the same way.
  column->addLayout(segments);
  column->addSpacing(s(16));

  auto* actions = new QHBoxLayout;
  actions->setSpacing(s(8));
  actions->addStretch();
  m_cancel = new ui_kit::PosButton({.label = l10n.text(texts::kCancel),
                                    .color = ui_kit::ButtonTones::flat(),
                                    .foregroundColor = ui_kit::ReportTones::exportDone(),
                                    .height = static_cast<qreal>(s(40)),
                                    .fontSize = static_cast<qreal>(s(14))});
  m_cancel->setObjectName(QStringLiteral("report-export-cancel"));
  m_confirm = new ui_kit::PosButton({.color = ui_kit::ReportTones::exportDone(),
                                     .minWidth = static_cast<qreal>(s(112)),
                                     .height = static_cast<qreal>(s(40)),
                                     .fontSize = static_cast<qreal>(s(14))});
  m_confirm->setObjectName(QStringLiteral("report-export-confirm"));
  actions->addWidget(m_cancel);
  actions->addWidget(m_confirm);
  column->addLayout(actions);
  // Needs every box and button in place, so it comes last; until it runs no button has a handler.
  _render();
}

// Can be called at any time and as often as wanted, as it derives everything from the state. Each
// button's current options are copied, changed and set back, which keeps label, icon and sizes
// from the constructor.
void ReportExportDialog::_render() {
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  const auto tokens = ui_kit::AppColors::of(this);
  // Boxes and format buttons are off while busy because _confirm reads m_sections and m_format
  // only after its waits; they must still be what they were at the press.
  for (QCheckBox* check : m_checks) check->setEnabled(!m_busy);
  for (std::size_t i = 0; i < kFormatSegments.size(); ++i) {
    const FormatSegment& segment = kFormatSegments[i];
    const bool chosen = segment.format == m_format;
    ui_kit::PosButton::Options look = m_formats[i]->options();
    look.outlined = !chosen;
    look.color = chosen ? ui_kit::ReportTones::exportDone() : tokens.divider;
    look.foregroundColor = chosen ? ui_kit::ReportTones::chosenFormatInk() : tokens.textSecondary;
    // An empty function in place of the handler is what stops the input.
    look.onPressed =
        m_busy ? std::function<void()>() : [this, format = segment.format] { _choose(format); };
    // While busy the chosen segment keeps its look; only its input stops.
    look.disabledColor = look.color;
    look.disabledForegroundColor = look.foregroundColor;
    m_formats[i]->setOptions(std::move(look));
  }
  ui_kit::PosButton::Options cancel = m_cancel->options();
  cancel.onPressed = m_busy ? std::function<void()>() : [this] {
    if (auto* navigator = Navigator::of(this)) navigator->pop();
  };
  m_cancel->setOptions(std::move(cancel));
  ui_kit::PosButton::Options confirm = m_confirm->options();
  confirm.loading = m_busy;
  confirm.label = m_busy ? QString() : l10n.text(texts::kExport);
  // Reads as (m_busy || m_sections.empty()) ? nothing : handler, so unticking the last box turns
  // the confirm button off.
  confirm.onPressed =
      m_busy || m_sections.empty() ? std::function<void()>() : [this] { spawn(_confirm()); };
  m_confirm->setOptions(std::move(confirm));
}

// Adding a section already there or removing one that is not changes nothing. The redraw is needed
// because the confirm button depends on whether the set is empty.
void ReportExportDialog::_toggle(ReportSection section, bool on) {
  std::set<ReportSection> next = m_sections;
  if (on) {
    next.insert(section);
  } else {
    next.erase(section);
  }
  m_sections = std::move(next);
  _render();
}

void ReportExportDialog::_choose(ReportExportFormat format) {
  m_format = format;
  _render();
}

// Every way out that leaves the dialog open puts m_busy back to false and renders; missing that on
// a new path would leave the dialog locked. After success m_busy stays set, so nothing can be
// pressed while the dialog closes.
QCoro::Task<> ReportExportDialog::_confirm() {
  if (m_busy || m_sections.empty()) co_return;
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  ProviderContainer& container = m_consumer.container();
  const LifetimeGuard shown = screenGuard(this);
  // Looked up now, while the dialog is in place: the success notice is shown after the pop.
  m_bars = MessageBarHost::of(this);
  // Set before the first wait, so a second call meanwhile ends at the check above.
  m_busy = true;
  _render();

  auto gate = requirePermission(this, container, kExportPermission, l10n.text(texts::kApproval),
                                l10n.text(texts::kTitle));
  const std::optional<std::string> approver = co_await std::move(gate);
  // Only whether there is an approver matters here; the value itself is not used further. Without
  // one the dialog returns to its choices and shows no notice of its own.
  if (!approver) {
    if (shown) {
      m_busy = false;
      _render();
    }
    co_return;
  }
  if (!shown) co_return;
  const std::shared_ptr<ReportsRepository> repository = container.read(reportsRepositoryProvider);
  if (!repository) {
    m_busy = false;
    _render();
    _snack(l10n.text(texts::kNoServer), std::nullopt, true);
    co_return;
  }

  // The repository is passed by reference and stays alive through the shared_ptr held in this
  // coroutine. The callback holds its own copy of the guard, so the assembly can ask whether the
  // dialog is still there without touching the dialog.
  auto assembling =
      assembleReportBundle(*repository, m_range, m_sections, [shown] { return shown.alive(); });
  Result<ReportBundle> bundle = co_await std::move(assembling);
  if (!shown) co_return;
  if (!bundle) {
    _snack(QString::fromStdString(bundle.failure().message()), std::nullopt, true);
    m_busy = false;
    _render();
    co_return;
  }

  // Kept outside the try so that the handler only records the error; the check for a vanished
  // dialog and the return to idle then happen once, below, for errors and cancelled saves alike.
  std::exception_ptr error;
  try {
    // The success notice tells a saved file from a print by this path, so it must not hold one
    // from an earlier run.
    m_savedPath.reset();
    // Stays true for printing, which has no step the user can cancel. The file exports set it to
    // false when no path was chosen; the dialog then stays open, without a notice, for another
    // try.
    bool done = true;
    switch (m_format) {
      case ReportExportFormat::print:
        _printBundle(bundle.value(), l10n);
        break;
      case ReportExportFormat::pdf: {
        auto exporting = _exportPdf(bundle.value());
        done = co_await std::move(exporting);
        break;
      }
      case ReportExportFormat::excel: {
        // The bundle is passed by reference across the wait, which holds because it lives in this
        // coroutine until the export has ended.
        auto exporting = _exportExcel(bundle.value());
        done = co_await std::move(exporting);
        break;
      }
    }
    if (!shown) co_return;
    if (done) {
      if (auto* navigator = Navigator::of(this)) navigator->pop();
      if (!m_savedPath) {
        _snack(l10n.text(texts::kReady), std::nullopt);
      } else {
        _snack(l10n.text(texts::kSavedTo) + *m_savedPath, l10n.text(texts::kOpenFolder));
      }
      co_return;
    }
  } catch (const WidgetGone&) {
    // Passed on rather than recorded: it is no export error to tell the user about.
    throw;
  } catch (...) {
    error = std::current_exception();
  }
  if (!shown) co_return;
  if (error) _snack(errorNotice(l10n, error), std::nullopt, true);
  m_busy = false;
  _render();
}

// The workbook is built in one go before anything is awaited; only the delivery can wait.
QCoro::Task<bool> ReportExportDialog::_exportExcel(const ReportBundle& bundle) {
  QByteArray bytes = buildReportXlsx(bundle);
  auto delivering = _deliver(std::move(bytes), QStringLiteral("xlsx"));
  co_return co_await std::move(delivering);
}

// Takes its own bundle, unlike the spreadsheet path, and moves it into the builder, which is
// awaited.
QCoro::Task<bool> ReportExportDialog::_exportPdf(ReportBundle bundle) {
  auto building = buildReportPdf(std::move(bundle));
  QByteArray bytes = co_await std::move(building);
  auto delivering = _deliver(std::move(bytes), QStringLiteral("pdf"));
  co_return co_await std::move(delivering);
}

// Answers true once the file is written and false when the user chose no path; a failed write is
// thrown as ExportError. The path is asked for after the bytes are ready, so a failed build never
// opens the file dialog.
QCoro::Task<bool> ReportExportDialog::_deliver(QByteArray bytes, QString extension) {
  ProviderContainer& container = m_consumer.container();
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  // The time comes from the provided clock and is made local, so the suggested name carries the
  // till's own time.
  const core::DateTime now = container.read(timerFactoryProvider)->clock().now().toLocal();
  const QString suggested =
      QString::fromStdString(reportExportFilename(extension.toStdString(), now));
  const std::shared_ptr<SettingsFileDialogs> dialogs =
      container.read(settingsFileDialogsProvider)(this);
  auto choosing = dialogs->chooseSavePath(l10n.text(texts::kTitle), suggested, extension);
  const std::optional<QString> path = co_await std::move(choosing);
  if (!path || path->isEmpty()) co_return false;

  // Written whole or not at all, and on the disk before it counts as saved.
  QSaveFile file(*path);
  // QSaveFile normally writes a temporary file beside the target and renames it on commit. Where
  // the folder allows no new file, this lets it open the target directly instead of failing.
  file.setDirectWriteFallback(true);
  // The tests run in order, so commit() is reached only after every byte was taken; a short write
  // counts as failure. Without a commit the temporary file is dropped and an existing target keeps
  // its content.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    throw ExportError(*path + QStringLiteral(": ") + file.errorString());
  }
  // Set only after the commit, because _confirm announces whatever path stands here as saved.
  m_savedPath = *path;
  co_return true;
}

// Both conditions are checked before the job is built, and each is thrown for _confirm to show.
// The job is only queued here, so a normal return means handed over, not printed.
void ReportExportDialog::_printBundle(const ReportBundle& bundle, const AppLocalizations& l10n) {
  ProviderContainer& container = m_consumer.container();
  const std::shared_ptr<PrintService> printing = container.read(printServiceProvider);
  if (!printing) throw ExportError(l10n.text(texts::kNoPrintService));
  // Without a link to the server the print service fails the job at once:
  // the report would be announced ready when it never left the till.
  if (!container.read(wsClientProvider)) {
    throw ExportNotice(texts::kNoPrintLink);
  }
  printing->enqueue(
      buildReportPrintJob(core::newUuidV4(), l10n.text(texts::kJobTitle).toStdString(), bundle));
}

void ReportExportDialog::_snack(const QString& message, std::optional<QString> action, bool error) {
  // The host may have gone during the waits; the notice is then dropped.
  if (m_bars.isNull()) return;
  MessageBar bar{.text = message,
                 .duration = std::chrono::seconds(action ? 10 : 4),
                 .background = error ? ui_kit::ReportTones::exportFailed()
                                     : ui_kit::ReportTones::exportDone()};
  if (action) {
    bar.actionLabel = *action;
    bar.actionColor = ui_kit::ReportTones::exportAction();
    // Captures the opener and the path by value and not the dialog, which is already closed by the
    // time the action can be pressed.
    bar.onAction = [opener = m_options.openFolder, path = m_savedPath.value_or(QString())] {
      _openSavedFolder(opener, path);
    };
    bar.persist = true;
  }
  m_bars->show(std::move(bar));
}

// Opens the folder, not the file: "/data/reports/may.xlsx" gives "/data/reports". An opener from
// the options takes the place of the file explorer.
void ReportExportDialog::_openSavedFolder(const FolderOpener& opener, const QString& path) {
  if (path.isEmpty()) return;
  const std::filesystem::path folder =
      std::filesystem::path(QFileInfo(path).absolutePath().toStdString());
  spawn(opener ? opener(folder) : openInFileExplorer(folder));
}

// Completes when showDialog does. Cancel is off during an export, but the dismissible barrier is
// another way to close the dialog, one reason why _confirm keeps asking its guard.
QCoro::Task<> showReportExportDialog(QWidget* context, ProviderContainer& container,
                                     const ReportRange& range, ReportExportDialogOptions options) {
  auto* dialog =
      makeConsumerWidget<ReportExportDialog>(container, range, std::move(options), context);
  DialogOptions shown{.barrierDismissible = true, .name = QStringLiteral("report-export")};
  auto showing = showDialog(context, dialog, std::move(shown));
  co_await std::move(showing);
}

}  // namespace cashier

#include "moc_report_export_dialog.cpp"
