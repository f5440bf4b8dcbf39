/*
 * Sends a chosen number of test receipts at a fixed interval and tracks what came back for each.
 * start() checks the inputs, builds the whole run, subscribes to results and sends the first job;
 * a timer calls sendNext() for the rest. onResult() matches results to jobs by id in m_status,
 * while m_order keeps the order of the run for the tiles. State changes end in refresh(), which
 * redraws the counters, tiles and buttons from the fields, so no widget holds state of its own
 * except the inputs.
 */
#include "cashier/features/print/presentation/print_stress_test_dialog.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/time/timer.h"
#include "cashier/core/time/timer_factory.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/features/print/presentation/print_stress_test_parts.h"
#include "printing/print_stress_test_jobs.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/flow_layout.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/status_tones.h"

namespace cashier {

namespace {

using print_stress_parts::kTitle;
using print_stress_parts::uz;

// The limits are repeated as text in the error messages and in the hint of the count field, which
// must change along with them.
constexpr int kMaxCount = 500;
constexpr int kMaxIntervalMs = 60000;

const char* const kNote =
    "Cheklar haqiqiy navbat orqali ketadi. Har chek pastida tartib raqami va millisekundgacha "
    "vaqt chiqadi — qog'ozdan qaysi biri tushib qolgani ko'rinadi.";
const char* const kDefaultBody = "RAVELT POS\nStress test cheki\nMatnni bu yerga qo'ying.";
const char* const kCountError = "Chek soni 1..500 oralig'ida bo'lsin";
const char* const kIntervalError = "Interval 0..60000 ms oralig'ida bo'lsin";

// The whole text as a number; `otherwise` when it is not one.
int readInt(const QString& text, int otherwise) {
  // from_chars accepts no blanks around the number, hence the trimming. The string must stay alive
  // while the pointers into it are compared.
  const std::string bytes = text.trimmed().toStdString();
  int value = 0;
  const char* end = bytes.data() + bytes.size();
  const auto [stop, error] = std::from_chars(bytes.data(), end, value);
  // "12a" stops before the end and a number too large for int reports an error, so both give
  // `otherwise`, as does empty text.
  if (bytes.empty() || error != std::errc() || stop != end) return otherwise;
  return value;
}

// The call with three strings fills %1 to %3 in one step, which leaves %4 for the radius and %5
// for the padding.
QString chipStyle(const ui_kit::StatusTone& tone, int radius, int padH) {
  return QStringLiteral(
             "QLabel { color: %1; background: %2; border: 1px solid %3;"
             " border-radius: %4px; padding: 2px %5px; }")
      .arg(tone.text.name(QColor::HexArgb), tone.background.name(QColor::HexArgb),
           tone.border.name(QColor::HexArgb))
      .arg(radius)
      .arg(padH);
}

// Every job of the run as a small numbered tile, painted in one go: a run
// of 500 would be 500 labels otherwise.
class TileGrid : public QWidget {
 public:
  TileGrid(const PrintStressTestDialog& dialog, QWidget* parent)
      : QWidget(parent), m_dialog(dialog) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  }

  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  // The gap added to the width makes up for the last tile of a row, which has none after it. At an
  // unscaled width of 300, side 28 and gap 4, 304 / 32 gives 9 tiles per row; 20 tiles then need 3
  // rows, or 3 * 28 + 2 * 4 = 92 pixels.
  [[nodiscard]] int heightForWidth(int width) const override {
    const int n = static_cast<int>(m_dialog.jobIds().size());
    if (n == 0) return 0;
    const int perRow = std::max(1, (width + gap()) / (side() + gap()));
    const int rows = (n + perRow - 1) / perRow;
    return rows * side() + (rows - 1) * gap();
  }
  // Depends on the number of jobs and the current width, so the dialog calls updateGeometry()
  // after either the run or its state changes.
  [[nodiscard]] QSize sizeHint() const override {
    return {width(), heightForWidth(std::max(width(), 1))};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(std::max(8, side() * 4 / 10));
    painter.setFont(font);
    const std::vector<std::string> statuses = m_dialog.statuses();
    // Must stay the same formula as in heightForWidth, or rows would be painted outside the height
    // asked for.
    const int perRow = std::max(1, (width() + gap()) / (side() + gap()));
    for (int i = 0; i < static_cast<int>(statuses.size()); ++i) {
      // With 9 tiles per row, tile 10 (index 10) sits in column 1 of row 1, at 32, 32 for side 28
      // and gap 4.
      const QRectF box((i % perRow) * (side() + gap()), (i / perRow) * (side() + gap()), side(),
                       side());
      const ui_kit::StatusTone tone = toneOf(statuses[static_cast<size_t>(i)]);
      painter.setPen(tone.border);
      painter.setBrush(tone.background);
      // Moved in by half a pixel so that the border line lies inside the tile and is not cut off
      // at the widget's edge.
      painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
      painter.setPen(tone.text);
      painter.drawText(box, Qt::AlignCenter, QString::number(i + 1));
    }
  }

 private:
  // Empty means that no result has come yet. Any status other than the two named here is red,
  // matching what refresh() counts as failed.
  static ui_kit::StatusTone toneOf(const std::string& status) {
    if (status.empty()) return ui_kit::StatusTones::slate();
    if (status == "completed") return ui_kit::StatusTones::green();
    if (status == "stale") return ui_kit::StatusTones::orange();
    return ui_kit::StatusTones::red();
  }
  [[nodiscard]] int side() const { return qRound(scaledSize(parentWidget(), 28)); }
  [[nodiscard]] int gap() const { return qRound(scaledSize(parentWidget(), 4)); }

  // The dialog is also an ancestor of this widget and deletes it, so the reference does not
  // outlive its target.
  const PrintStressTestDialog& m_dialog;
};

}  // namespace

// Builds the whole widget tree once, with the run panel included; later changes go through
// refresh(), which sets texts, visibility and button actions.
PrintStressTestDialog::PrintStressTestDialog(PrintStressTestPort port,
                                             std::shared_ptr<TimerFactory> timers, QWidget* parent)
    : QWidget(parent), m_port(std::move(port)), m_timers(std::move(timers)) {
  setObjectName(QStringLiteral("print-stress-test-dialog"));
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
  const auto s = [parent](qreal v) { return qRound(scaledSize(parent, v)); };

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setObjectName(QStringLiteral("stress_scroll"));
  // The panel measures its content, and a scroll area alone measures small.
  scroll->setMinimumHeight(s(540));
  scroll->viewport()->setAutoFillBackground(false);
  auto* content = new QWidget;
  content->setAutoFillBackground(false);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(s(20), s(18), s(20), s(8));
  column->setSpacing(s(12));
  // The content already has its layout at this point, which QScrollArea requires for the content
  // to show up.
  scroll->setWidget(content);
  outer->addWidget(scroll, 1);

  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(s(8));
  auto* bolt = ui_kit::styledLabel(QString::fromUtf8("⚡"), s(20), QFont::Bold,
                                   ui_kit::StatusTones::warningAmber());
  titleRow->addWidget(bolt);
  auto* title = ui_kit::styledLabel(uz(kTitle), s(19), QFont::Bold, colors.textPrimary);
  title->setObjectName(QStringLiteral("stress_title"));
  titleRow->addWidget(title, 1);
  column->addLayout(titleRow);

  auto* note = ui_kit::styledLabel(uz(kNote), s(13), QFont::Normal, colors.textMuted);
  note->setWordWrap(true);
  column->addWidget(note);

  // Makes a label over a digits-only field and returns both: the layout to place and the field to
  // read from later.
  const auto numberField = [&](const char* label, const char* key, const char* hint,
                               const char* initial) {
    auto* box = new QVBoxLayout;
    box->setSpacing(s(4));
    box->addWidget(ui_kit::styledLabel(uz(label), s(13), QFont::Medium, colors.textSecondary));
    auto* edit = new QLineEdit(uz(initial));
    edit->setObjectName(QString::fromUtf8(key));
    edit->setPlaceholderText(uz(hint));
    edit->setMinimumHeight(s(40));
    // Lets through empty text and numbers of any length, so it spares start() signs and letters
    // but not the range check.
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    edit->setInputMethodHints(Qt::ImhDigitsOnly);
    box->addWidget(edit);
    return std::pair{box, edit};
  };
  auto* numbers = new QHBoxLayout;
  numbers->setSpacing(s(12));
  auto [countBox, count] = numberField("Nechta chek", "stress_count", "1..500", "10");
  auto [intervalBox, interval] =
      numberField("Interval (ms)", "stress_interval", "1000 = har 1 s", "1000");
  m_count = count;
  m_interval = interval;
  numbers->addLayout(countBox, 1);
  numbers->addLayout(intervalBox, 1);
  column->addLayout(numbers);

  m_printerLabel = ui_kit::styledLabel(uz("Printer"), s(13), QFont::Medium, colors.textSecondary);
  column->addWidget(m_printerLabel);
  m_printer = new QComboBox;
  m_printer->setObjectName(QStringLiteral("stress_printer"));
  m_printer->setMinimumHeight(s(40));
  column->addWidget(m_printer);

  column->addWidget(
      ui_kit::styledLabel(uz("Chek matni (paste)"), s(13), QFont::Medium, colors.textSecondary));
  m_body = new QPlainTextEdit(uz(kDefaultBody));
  m_body->setObjectName(QStringLiteral("stress_body"));
  m_body->setFixedHeight(m_body->fontMetrics().lineSpacing() * 5 + s(16));
  column->addWidget(m_body);

  m_errorLabel = ui_kit::styledLabel(QString(), s(13), QFont::Normal, colors.danger);
  m_errorLabel->setObjectName(QStringLiteral("stress_error"));
  m_errorLabel->setWordWrap(true);
  column->addWidget(m_errorLabel);

  m_runPanel = new QWidget;
  auto* run = new QVBoxLayout(m_runPanel);
  run->setContentsMargins(0, 0, 0, 0);
  run->setSpacing(s(10));
  auto* divider = new QFrame;
  divider->setFrameShape(QFrame::HLine);
  divider->setStyleSheet(QStringLiteral("color: %1;").arg(colors.divider.name(QColor::HexArgb)));
  run->addWidget(divider);
  m_progress = new QProgressBar;
  m_progress->setObjectName(QStringLiteral("stress_progress"));
  m_progress->setTextVisible(false);
  m_progress->setFixedHeight(s(8));
  run->addWidget(m_progress);
  auto* chipArea = new QWidget;
  auto* chips = new ui_kit::FlowLayout(s(6), s(6), chipArea);
  // refresh() finds the chips with m_chips.at() by these keys, and at() throws for a key that is
  // not in this list.
  for (const char* key : {"sent", "completed", "failed", "stale", "pending", "queued"}) {
    auto* chip = new QLabel;
    chip->setObjectName(QStringLiteral("stress_chip_") + QString::fromUtf8(key));
    QFont font = chip->font();
    font.setPixelSize(s(12));
    font.setWeight(QFont::Medium);
    chip->setFont(font);
    chips->addWidget(chip);
    m_chips[key] = chip;
  }
  run->addWidget(chipArea);
  m_started = ui_kit::styledLabel(QString(), s(12), QFont::Normal, colors.textMuted);
  m_started->setObjectName(QStringLiteral("stress_started"));
  run->addWidget(m_started);
  // Adding the grid to the panel's layout makes the panel its parent; the reference to the dialog
  // is what it reads statuses through.
  m_tiles = new TileGrid(*this, this);
  m_tiles->setObjectName(QStringLiteral("stress_tiles"));
  run->addWidget(m_tiles);
  column->addWidget(m_runPanel);
  column->addStretch();

  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(s(20), s(8), s(20), s(16));
  buttons->setSpacing(s(10));
  buttons->addStretch();
  m_close = new ui_kit::PosButton({.label = uz("Yopish"), .outlined = true});
  m_close->setObjectName(QStringLiteral("stress_close"));
  // Made without options, since its label, colour and action depend on whether a run is going;
  // refresh() sets them.
  m_startStop = new ui_kit::PosButton({});
  buttons->addWidget(m_close);
  buttons->addWidget(m_startStop);
  outer->addLayout(buttons);

  // These two use nearly all the widgets made above, so they have to come last. The printer list
  // is filled before the first drawing.
  rebuildPrinters();
  refresh();
}

PrintStressTestDialog::~PrintStressTestDialog() = default;

// Swaps the way to the printer in the middle of a run without touching jobs, counters or timer:
// the next tick sends through the new port. The result subscription belongs to the old port's
// stream and has to be renewed, unless no run was ever started.
void PrintStressTestDialog::setPort(PrintStressTestPort port) {
  m_port = std::move(port);
  rebuildPrinters();
  if (!m_order.empty()) listenResults();
  refresh();
}

// Returns one entry per job in the order of the run, so an index here is the tile's index. Jobs
// still waiting give an empty string.
std::vector<std::string> PrintStressTestDialog::statuses() const {
  std::vector<std::string> out;
  out.reserve(m_order.size());
  for (const std::string& id : m_order) {
    const auto found = m_status.find(id);
    out.push_back(found != m_status.end() && found->second ? *found->second : std::string());
  }
  return out;
}

void PrintStressTestDialog::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // Hidden for good once closed: nothing more goes out.
  if (!isVisibleTo(nullptr) && m_timer) m_timer->cancel();
}

void PrintStressTestDialog::rebuildPrinters() {
  // Read before clear(), which would lose the choice. An invalid value stands for the automatic
  // entry.
  const QVariant chosen = m_printer->currentData();
  m_printer->clear();
  m_printer->addItem(uz("Avtomatik (kassa cheki printeri)"), QVariant());
  for (const PrintStressPrinterOption& option : m_port.printers) {
    m_printer->addItem(QString::fromStdString(option.label), QString::fromStdString(option.id));
  }
  // A printer that is no longer offered gives -1 from findData, which max turns into 0, the
  // automatic entry.
  const int index = chosen.isValid() ? m_printer->findData(chosen) : 0;
  m_printer->setCurrentIndex(std::max(index, 0));
  // With no printers to offer the picker is hidden and stays on the automatic entry, so jobs are
  // built without a printer id.
  const bool offered = !m_port.printers.empty();
  m_printerLabel->setVisible(offered);
  m_printer->setVisible(offered);
}

void PrintStressTestDialog::listenResults() {
  // Ends the old subscription first. With a single assignment the new one would be made before the
  // old one is gone, and both would be listening for a moment.
  m_results = StreamSubscription();
  m_results = m_port.results.listen([this](const core::SharedJsonObject& m) { onResult(m); });
}

void PrintStressTestDialog::start() {
  // The fallbacks 0 and -1 lie outside the allowed ranges, so unreadable text ends in the same
  // message as a number out of range. An interval of 0 is allowed, which is why its fallback
  // cannot be 0.
  const int count = readInt(m_count->text(), 0);
  const int interval = readInt(m_interval->text(), -1);
  if (count < 1 || count > kMaxCount) {
    m_error = uz(kCountError);
    refresh();
    return;
  }
  if (interval < 0 || interval > kMaxIntervalMs) {
    m_error = uz(kIntervalError);
    refresh();
    return;
  }
  // One reading serves both the jobs and the start time shown in the dialog.
  const core::DateTime now = m_timers->clock().now();
  // A new number for each run gives ids such as "stress-1-…" and "stress-2-…". Late results of an
  // earlier run then match nothing in m_status and are ignored.
  ++m_run;
  const std::string prefix = "stress-" + std::to_string(m_run) + "-";
  const QVariant target = m_printer->currentData();
  // None for the automatic entry, whose data is an invalid QVariant.
  const std::optional<std::string> printerId =
      target.isValid() ? std::optional(target.toString().toStdString()) : std::nullopt;
  m_jobs = printing::PrintStressTestJobs::buildAll(
      count, std::chrono::milliseconds(interval),
      [&prefix](int i) { return prefix + std::to_string(i); }, now, printerId,
      m_body->toPlainText().toStdString());
  m_error.clear();
  m_running = true;
  m_sent = 0;
  m_total = count;
  m_startedAt = now;
  // The tables are filled before listening and sending, so that a result arriving at once already
  // finds its job. No value means still waiting; m_order is kept apart because the lookup table is
  // not what defines the order of the run.
  m_status.clear();
  m_order.clear();
  for (const printing::PrintJob& job : m_jobs) {
    m_status[job.id] = std::nullopt;
    m_order.push_back(job.id);
  }
  listenResults();
  // Drops the timer of the previous run before sending, so that the first job is handled without
  // it.
  m_timer.reset();
  // The first job goes out at once and the timer sends the others: 10 jobs at 1000 ms take about 9
  // seconds. A single job needs no timer.
  sendNext();
  if (count > 1) {
    // An interval of 0 is raised to 1 ms, so jobs still go out one per tick and not all in one
    // call.
    m_timer = m_timers->periodic(std::chrono::milliseconds(std::max(interval, 1)),
                                 [this] { sendNext(); });
  }
  // The number of tiles has changed, and with it the height the grid needs.
  m_tiles->updateGeometry();
  refresh();
}

void PrintStressTestDialog::sendNext() {
  // A tick that comes while the dialog is not visible, after stop() or after the last job does
  // nothing; m_sent does not move, so no job is skipped.
  if (!isVisible() || !m_running || m_sent >= static_cast<int>(m_jobs.size())) return;
  const printing::PrintJob job = m_jobs[static_cast<size_t>(m_sent)];
  m_port.send(job);
  // Counts jobs handed to the port, not printed ones; those are known only from results.
  ++m_sent;
  // Ends the ticks right after the last job. In a run of one job there is no timer to cancel.
  if (m_sent >= static_cast<int>(m_jobs.size()) && m_timer) m_timer->cancel();
  refresh();
}

// Jobs already sent still get their results, as the subscription stays. Stopped after 4 of 10, the
// dialog shows 4 / 10 and at least 6 jobs remain pending.
void PrintStressTestDialog::stop() {
  if (m_timer) m_timer->cancel();
  m_running = false;
  refresh();
}

void PrintStressTestDialog::close() {
  if (m_timer) m_timer->cancel();
  // Dropped before the dialog is popped, so no result reaches it while it closes.
  m_results = StreamSubscription();
  if (auto* navigator = Navigator::of(this)) navigator->pop();
}

void PrintStressTestDialog::onResult(const core::SharedJsonObject& result) {
  if (!result || !result->is_object() || !isVisible()) return;
  const auto id = result->find("jobId");
  if (id == result->end()) return;
  // An id that is not a string is compared by its JSON text, so the number 7 matches a job called
  // "7".
  const std::string jobId = id->is_string() ? id->get<std::string>() : id->dump();
  const auto entry = m_status.find(jobId);
  // The stream may carry results of jobs that are not part of this run; an unknown id must not
  // create an entry, or the counters would no longer add up.
  if (entry == m_status.end()) return;
  const auto status = result->find("status");
  // A result without a status becomes "unknown" and is counted as failed. A later result for the
  // same job replaces the earlier one.
  entry->second = status == result->end()
                      ? std::string("unknown")
                      : (status->is_string() ? status->get<std::string>() : status->dump());
  refresh();
}

// Works everything out anew from the fields, so it can be called after any change and as often as
// needed.
void PrintStressTestDialog::refresh() {
  const auto s = [this](qreal v) { return qRound(scaledSize(parentWidget(), v)); };
  m_errorLabel->setText(m_error);
  m_errorLabel->setVisible(!m_error.isEmpty());
  // The inputs are locked during a run, since their values were read once in start() and changing
  // them would have no effect.
  for (QWidget* input : std::initializer_list<QWidget*>{m_count, m_interval, m_printer, m_body}) {
    input->setEnabled(!m_running);
  }

  int completed = 0;
  int failed = 0;
  int stale = 0;
  int pending = 0;
  // Each job falls into exactly one group, so the four counts add up to the size of the run.
  for (const auto& [id, status] : m_status) {
    if (!status) {
      ++pending;
    } else if (*status == "completed") {
      ++completed;
    } else if (*status == "stale") {
      ++stale;
    } else {
      ++failed;
    }
  }
  // m_startedAt is not reset by stop(), so the results of the last run stay in view.
  m_runPanel->setVisible(m_startedAt.has_value());
  // The upper end is at least 1, because QProgressBar shows a range of 0 to 0 as a busy animation.
  m_progress->setRange(0, std::max(m_total, 1));
  m_progress->setValue(m_sent);
  const auto chip = [&](const char* key, const char* label, const QString& value,
                        const ui_kit::StatusTone& tone) {
    QLabel* shown = m_chips.at(key);
    shown->setText(uz(label) + QStringLiteral(": ") + value);
    // A style sheet is costly to apply and a run redraws on every result.
    const QString style = chipStyle(tone, s(10), s(8));
    if (shown->styleSheet() != style) shown->setStyleSheet(style);
  };
  using ui_kit::StatusTones;
  chip("sent", "Yuborildi",
       QString::number(m_sent) + QStringLiteral(" / ") + QString::number(m_total),
       StatusTones::slate());
  chip("completed", "Chiqdi", QString::number(completed), StatusTones::green());
  // Grey at 0 and coloured from the first failure on, so a clean run shows no alarm; the stale
  // counter works the same way.
  chip("failed", "Xato", QString::number(failed),
       failed >= 1 ? StatusTones::red() : StatusTones::grey());
  chip("stale", "Eskirgan", QString::number(stale),
       stale >= 1 ? StatusTones::orange() : StatusTones::grey());
  chip("pending", "Kutilmoqda", QString::number(pending), StatusTones::blue());
  QLabel* queued = m_chips.at("queued");
  // An empty function means that there is no queue to measure: the chip is hidden and the function
  // must not be called.
  queued->setVisible(static_cast<bool>(m_port.queueDepth));
  if (m_port.queueDepth) {
    chip("queued", "Navbatda", QString::number(m_port.queueDepth()), StatusTones::purple());
  }
  m_started->setText(m_startedAt ? uz("Boshlandi: ") +
                                       QString::fromStdString(
                                           printing::PrintStressTestJobs::formatStamp(*m_startedAt))
                                 : QString());
  // The grid paints from statuses() and is not told about changes, so it has to be asked to
  // repaint here.
  m_tiles->updateGeometry();
  m_tiles->update();

  const qreal height = scaledSize(parentWidget(), 44);
  const qreal font = scaledSize(parentWidget(), 15);
  // Starts from the button's current options to keep the label and outline given in the
  // constructor.
  ui_kit::PosButton::Options close = m_close->options();
  // The local variable hides the method of the same name, so this-> is needed.
  close.onPressed = [this] { this->close(); };
  close.height = height;
  close.fontSize = font;
  m_close->setOptions(std::move(close));
  // Starts from empty options, unlike the close button, so the red of the stop state and the icon
  // of the start state do not carry over into each other.
  ui_kit::PosButton::Options action;
  action.height = height;
  action.fontSize = font;
  if (m_running) {
    // The one button plays two parts, and its object name changes with its action.
    m_startStop->setObjectName(QStringLiteral("stress_stop"));
    action.label = uz("To'xtatish");
    action.color = StatusTones::actionRed();
    action.onPressed = [this] { stop(); };
  } else {
    m_startStop->setObjectName(QStringLiteral("stress_start"));
    action.label = uz("Stress testni boshlash");
    action.icon = ui_kit::Icon::playCircleOutline;
    action.onPressed = [this] { start(); };
  }
  m_startStop->setOptions(std::move(action));
}

}  // namespace cashier

#include "moc_print_stress_test_dialog.cpp"
