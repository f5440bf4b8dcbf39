// The close-shift dialog's steps and their rendering; what its keys and
// buttons do is in close_shift_closing.cpp.

#include "cashier/features/shifts/presentation/close_shift_modal.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <utility>

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/time/timer_factory.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/features/shifts/domain/shift_totals_access.h"
#include "cashier/features/shifts/presentation/close_shift_modal_page.h"
#include "cashier/features/shifts/presentation/shift_modal_parts.h"
#include "cashier/l10n/common/common_texts.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/shifts/shift_modal_texts.h"
#include "cashier/l10n/shifts/shift_texts.h"
#include "core/constants/app_constants.h"
#include "core/extensions/date_time_ext.h"
#include "core/utils/money.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/button_tones.h"
#include "ui_kit/dashboard_colors.h"
#include "ui_kit/icons.h"
#include "ui_kit/numpad.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/signal_colors.h"
#include "ui_kit/status_tones.h"

namespace cashier {

namespace texts = shiftModalTexts;

namespace {

// Zero also gets a "+". For a negative amount nothing is added here, and the sign is left to
// shiftMoney.
QString signedMoney(double amount) {
  return (amount >= 0 ? QStringLiteral("+") : QString()) + shiftMoney(amount);
}

QString when(const core::DateTime& at) {
  return shiftText(core::DateTimeExt::formattedWithTime(at));
}

QString targetName(CloseShiftModal::Target target) {
  // These names double as the keys of Page::boxes and as the endings of the boxes' object names,
  // so a change here has to be matched in buildCount.
  return target == CloseShiftModal::Target::actualCash ? QStringLiteral("actualCash")
                                                       : QStringLiteral("leftInDrawer");
}

QColor varianceColour(double variance) {
  // The same test picks the icon on the result page, so the colour and the icon agree on what
  // counts as an even drawer.
  return core::isNegligibleCashVariance(variance) ? ui_kit::SignalColors::income()
                                                  : ui_kit::SignalColors::outgo();
}

void setColour(QLabel* label, const QColor& colour) {
  QPalette palette = label->palette();
  // Skips the palette change when the colour is already right, since this runs on every render and
  // a new palette makes the label update.
  if (palette.color(QPalette::WindowText) == colour) return;
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
}

QFrame* divider(const QColor& colour) {
  auto* line = new QFrame;
  line->setFixedHeight(1);
  // A plain widget does not paint its Window colour by itself. Without this the line would take up
  // its one pixel of height but stay invisible.
  line->setAutoFillBackground(true);
  QPalette palette = line->palette();
  palette.setColor(QPalette::Window, colour);
  line->setPalette(palette);
  return line;
}

// A label that does something when tapped.
class TapLabel : public QLabel {
 public:
  using QLabel::QLabel;
  // May be empty, in which case a tap does nothing.
  std::function<void()> onTap;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // A tap counts on release and only inside the label, so pressing and then sliding off cancels
    // it.
    if (onTap && rect().contains(event->position().toPoint())) onTap();
  }
};

}  // namespace

CloseShiftModal::CloseShiftModal(Consumer& consumer, core::Shift shift,
                                 std::function<void()> onClosed, QWidget* parent)
    : ShiftModalCard(parent),
      m_consumer(consumer),
      m_shift(std::move(shift)),
      m_onClosed(std::move(onClosed)),
      m_summary(std::make_unique<Page>()),
      m_count(std::make_unique<Page>()),
      m_result(std::make_unique<Page>()) {
  setObjectName(QStringLiteral("CloseShiftModal"));
  // render() uses the pages' roots, labels and buttons without null checks, so all three pages
  // must be built before it is registered below.
  buildSummary();
  buildCount();
  buildResult();
  consumer.render([this] {
    (void)m_consumer.watch(appLocalizationsProvider);
    (void)m_consumer.watch(currentUserProvider);
    // Texts are filled in here and not in the build methods, so one pass brings both a new
    // language and a new user's rights onto the page.
    render();
  });
}

CloseShiftModal::~CloseShiftModal() = default;

namespace {

// A row of a label at the left and a value at the right, keyed
// `prefix` + `key` ("-label", "-value").
void addRow(CloseShiftModal::Page& page, QVBoxLayout* column, const std::string& prefix,
            const std::string& key, int size, const QColor& labelColour,
            const QColor& valueColour) {
  auto* row = new QWidget;
  const std::string name = prefix + key;
  // With the prefix "close-row-" and the key "shift", the row is named "close-row-shift" and its
  // labels "close-row-shift-label" and "close-row-shift-value".
  row->setObjectName(shiftText(name));
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  // The name is a temporary string whose pointer is valid only until the end of this statement.
  auto* label = shiftLabel((name + "-label").c_str(), {}, size, QFont::Normal, labelColour);
  auto* value = shiftLabel((name + "-value").c_str(), {}, size, QFont::DemiBold, valueColour);
  value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Equal stretch gives the label and the value half of the row each.
  line->addWidget(label, 1);
  line->addWidget(value, 1);
  column->addWidget(row);
  // The page's maps use the key without the prefix: "shift" finds the row and the value label,
  // "shift-label" the caption. The render methods rely on exactly these keys, as an unknown one
  // would yield a null pointer.
  page.rows[key] = row;
  page.labels[key + "-label"] = label;
  page.labels[key] = value;
}

QVBoxLayout* pageColumn(CloseShiftModal::Page& page, QVBoxLayout* body, int spacing) {
  // Created without a parent; adding it to the card's body below gives it one. Having one root per
  // page lets render() switch pages by hiding whole widgets.
  page.root = new QWidget;
  auto* column = new QVBoxLayout(page.root);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(spacing);
  body->addWidget(page.root);
  return column;
}

}  // namespace

void CloseShiftModal::buildSummary() {
  const auto tokens = ui_kit::AppColors::of(this);
  const PosSettings& settings = ps(this);
  Page& page = *m_summary;
  QVBoxLayout* column = pageColumn(page, body(), scaled(10));
  auto* header = new QHBoxLayout;
  header->setSpacing(scaled(10));
  header->addWidget(
      new ui_kit::IconView(ui_kit::Icon::summarize, scaled(28), ui_kit::DashboardColors::green()));
  page.labels["title"] =
      shiftLabel("close-shift-title", {}, scaled(20), QFont::Bold, tokens.textPrimary);
  header->addWidget(page.labels["title"], 1);
  header->addWidget(dialogCloseButton(this, "close-shift-close", scaled(40)));
  column->addLayout(header);
  // The keys are looked up again in renderSummary, so a row added here stays empty until that
  // method fills it.
  for (const char* key : {"shift", "cashier", "opened", "duration"}) {
    addRow(page, column, "close-row-", key, scaled(15), tokens.textSecondary, tokens.textPrimary);
  }
  column->addWidget(divider(tokens.divider));
  for (const char* key : {"revenue", "orders"}) {
    addRow(page, column, "close-row-", key, scaled(15), tokens.textSecondary, tokens.textPrimary);
  }
  // Has no label yet; renderSummary sets it in the current language. The action is fixed here,
  // since go() itself refuses to change steps during a close.
  auto* count = new ui_kit::PosButton({.onPressed = [this] { go(Step::cashCount); },
                                       .icon = ui_kit::Icon::payments,
                                       .minWidth = std::numeric_limits<qreal>::infinity(),
                                       .height = scaledSize(this, settings.buttonHeight),
                                       .fontSize = scaledSize(this, settings.buttonFontSize)});
  count->setObjectName(QStringLiteral("close-shift-count"));
  page.buttons["count"] = count;
  column->addWidget(count);
}

void CloseShiftModal::buildCount() {
  const auto tokens = ui_kit::AppColors::of(this);
  const PosSettings& settings = ps(this);
  Page& page = *m_count;
  QVBoxLayout* column = pageColumn(page, body(), scaled(10));
  auto* header = new QHBoxLayout;
  header->setSpacing(scaled(8));
  // Gets no action here. renderCount assigns it on each pass, so that it can be taken away while a
  // close is running.
  auto* back = new ui_kit::PosButton({.icon = ui_kit::Icon::arrowBack,
                                      .color = ui_kit::ButtonTones::flat(),
                                      .foregroundColor = ui_kit::DashboardColors::slate(),
                                      .minWidth = static_cast<qreal>(scaled(40)),
                                      .height = static_cast<qreal>(scaled(40))});
  back->setObjectName(QStringLiteral("close-shift-back"));
  page.buttons["back"] = back;
  header->addWidget(back);
  page.labels["title"] =
      shiftLabel("close-shift-count-title", {}, scaled(20), QFont::Bold, tokens.textPrimary);
  header->addWidget(page.labels["title"], 1);
  // Kept in the page's map, unlike the summary's close button, because renderCount replaces its
  // action and removes it during a close.
  page.buttons["close"] = dialogCloseButton(this, "close-shift-count-close", scaled(40));
  header->addWidget(page.buttons["close"]);
  column->addLayout(header);

  page.labels["expected"] =
      shiftLabel("close-shift-expected", {}, scaled(15), QFont::Medium, tokens.textSecondary);
  column->addWidget(page.labels["expected"]);
  auto* counted = new AmountBox;
  counted->setObjectName(QStringLiteral("close-amount-actualCash"));
  // The key must equal what targetName returns for Target::actualCash, because renderCount finds
  // the box through that name.
  page.boxes["actualCash"] = counted;
  column->addWidget(counted);
  page.labels["variance"] =
      shiftLabel("close-shift-variance", {}, scaled(15), QFont::DemiBold, tokens.textPrimary);
  column->addWidget(page.labels["variance"]);

  auto* leftLabel = new TapLabel;
  leftLabel->setObjectName(QStringLiteral("close-left-label"));
  // Tapping the caption selects the lower amount just as tapping its box does, which gives a
  // larger area to hit.
  leftLabel->onTap = [this] { select(Target::leftInDrawer); };
  QFont leftFont = leftLabel->font();
  leftFont.setPixelSize(scaled(14));
  leftFont.setWeight(QFont::Medium);
  leftLabel->setFont(leftFont);
  setColour(leftLabel, tokens.textSecondary);
  page.labels["left"] = leftLabel;
  column->addWidget(leftLabel);
  auto* left = new AmountBox;
  left->setObjectName(QStringLiteral("close-amount-leftInDrawer"));
  page.boxes["leftInDrawer"] = left;
  column->addWidget(left);
  page.labels["rest"] =
      shiftLabel("close-shift-rest", {}, scaled(14), QFont::Medium, tokens.textSecondary);
  column->addWidget(page.labels["rest"]);
  page.labels["error"] =
      shiftLabel("close-shift-error", {}, scaled(14), QFont::Medium, ui_kit::SignalColors::outgo());
  page.labels["error"]->setAlignment(Qt::AlignCenter);
  column->addWidget(page.labels["error"]);

  page.labels["question"] =
      shiftLabel("close-carry-question", {}, scaled(14), QFont::Medium, tokens.textPrimary);
  column->addWidget(page.labels["question"]);
  auto* choice = new QHBoxLayout;
  choice->setSpacing(scaled(8));
  for (const char* key : {"no", "yes"}) {
    auto* button = new ui_kit::PosButton({.minWidth = std::numeric_limits<qreal>::infinity(),
                                          .height = scaledSize(this, 44),
                                          .fontSize = scaledSize(this, 12)});
    button->setObjectName(QStringLiteral("close-carry-") + QLatin1String(key));
    // Stored as "carry-no" and "carry-yes", the keys that `choose` in renderCount puts together
    // again.
    page.buttons[std::string("carry-") + key] = button;
    choice->addWidget(button, 1);
  }
  column->addLayout(choice);

  page.numpad = new ui_kit::Numpad({.onDigit = [this](const QString& key) { typeKey(key); },
                                    .onBackspace = [this] { removeKey(); },
                                    .showDoubleZero = true,
                                    .allowDecimal = core::moneyRoundingUnit() < 1,
                                    .keyHeight = scaledSize(this, settings.numpadButtonHeight)});
  page.numpad->setObjectName(QStringLiteral("close-shift-numpad"));
  column->addWidget(page.numpad);
  page.labels["hint"] =
      shiftLabel("close-shift-hint", {}, scaled(13), QFont::Normal, tokens.textMuted);
  page.labels["hint"]->setAlignment(Qt::AlignCenter);
  column->addWidget(page.labels["hint"]);
  // Label and action are both left to renderCount, as they depend on whether a close is running
  // and whether an amount was counted.
  auto* submit = new ui_kit::PosButton({.icon = ui_kit::Icon::lock,
                                        .color = ui_kit::DashboardColors::closeRed(),
                                        .minWidth = std::numeric_limits<qreal>::infinity(),
                                        .height = scaledSize(this, settings.buttonHeight),
                                        .fontSize = scaledSize(this, settings.buttonFontSize)});
  submit->setObjectName(QStringLiteral("close-shift-submit"));
  page.buttons["submit"] = submit;
  column->addWidget(submit);
}

void CloseShiftModal::buildResult() {
  const auto tokens = ui_kit::AppColors::of(this);
  const PosSettings& settings = ps(this);
  Page& page = *m_result;
  QVBoxLayout* column = pageColumn(page, body(), scaled(10));
  auto* header = new QHBoxLayout;
  header->setSpacing(scaled(10));
  page.icon =
      new ui_kit::IconView(ui_kit::Icon::checkCircle, scaled(28), ui_kit::SignalColors::income());
  page.icon->setObjectName(QStringLiteral("close-result-icon"));
  header->addWidget(page.icon);
  page.labels["title"] =
      shiftLabel("close-result-title", {}, scaled(20), QFont::Bold, tokens.textPrimary);
  header->addWidget(page.labels["title"], 1);
  column->addLayout(header);
  // Adds rows in the order of the keys given. The lists are split only where a divider goes
  // between them.
  const auto rows = [&](std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
      addRow(page, column, "close-result-", key, scaled(15), tokens.textSecondary,
             tokens.textPrimary);
    }
  };
  rows({"opened", "closed"});
  column->addWidget(divider(tokens.divider));
  rows({"expected", "actual", "variance"});
  // Stored among the rows so that renderResult can hide it together with the totals.
  page.rows["revenue-divider"] = divider(tokens.divider);
  column->addWidget(page.rows["revenue-divider"]);
  rows({"revenue", "orders"});
  // The local variable `finish` hides the method of the same name, even within its own
  // initializer, so the lambda needs `this->` to reach the method.
  auto* finish = new ui_kit::PosButton({.onPressed = [this] { this->finish(); },
                                        .icon = ui_kit::Icon::check,
                                        .minWidth = std::numeric_limits<qreal>::infinity(),
                                        .height = scaledSize(this, settings.buttonHeight),
                                        .fontSize = scaledSize(this, settings.buttonFontSize)});
  finish->setObjectName(QStringLiteral("close-shift-finish"));
  page.buttons["finish"] = finish;
  column->addWidget(finish);
}

bool CloseShiftModal::mayViewTotals() const {
  // Read afresh on each call, so that a change of user counts from the next render or close
  // onwards.
  return canViewShiftTotals(m_consumer.read(currentUserProvider));
}

void CloseShiftModal::render() {
  // Exactly one page is visible. The others keep their widgets and their old texts until their
  // step comes up and they are rendered again.
  m_summary->root->setVisible(m_step == Step::summary);
  m_count->root->setVisible(m_step == Step::cashCount);
  m_result->root->setVisible(m_step == Step::result);
  switch (m_step) {
    case Step::summary:
      renderSummary();
      break;
    case Step::cashCount:
      renderCount();
      break;
    case Step::result:
      renderResult();
      break;
  }
  // The pages differ in height, so the surrounding layout has to be told to ask for the size
  // again.
  updateGeometry();
}

void CloseShiftModal::renderSummary() {
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  Page& page = *m_summary;
  const bool totals = mayViewTotals();
  page.labels["title"]->setText(l10n.text(texts::kShiftReport) +
                                QString::fromUtf8(shiftModalTexts::kZReportMark));
  page.labels["shift-label"]->setText(l10n.text(shiftTexts::kChipLabel));
  page.labels["shift"]->setText(shiftText(m_shift.shiftNumber));
  page.labels["cashier-label"]->setText(l10n.text(shiftTexts::kCashier));
  page.labels["cashier"]->setText(shiftText(m_shift.userName));
  page.labels["opened-label"]->setText(l10n.text(texts::kOpenedAt));
  page.labels["opened"]->setText(when(m_shift.startTime));
  page.labels["duration-label"]->setText(l10n.text(shiftTexts::kDuration));
  const core::DateTime now = m_consumer.read(timerFactoryProvider)->clock().now();
  // The clock may stand before the start time the shift carries; the lower bound of 0 keeps the
  // duration from turning negative.
  const auto seconds = std::max<int64_t>(
      0,
      std::chrono::duration_cast<std::chrono::seconds>(now.difference(m_shift.startTime)).count());
  // The remainder is taken before the division: 7500 seconds give 7500 / 3600 = 2 hours and 7500 %
  // 3600 / 60 = 300 / 60 = 5 minutes. The value is worked out at render time and does not tick by
  // itself.
  page.labels["duration"]->setText(QString::number(seconds / 3600) + l10n.text(texts::kHoursUnit) +
                                   QString::number(seconds % 3600 / 60) +
                                   l10n.text(texts::kMinutesUnit));
  page.labels["revenue-label"]->setText(l10n.text(shiftTexts::kRevenue));
  page.labels["revenue"]->setText(shiftMoney(m_shift.netRevenue));
  // The whole row is hidden for a user without access to totals, caption included. The number of
  // orders stays visible to everyone.
  page.rows["revenue"]->setVisible(totals);
  page.labels["orders-label"]->setText(l10n.text(shiftTexts::kTotalOrders));
  page.labels["orders"]->setText(QString::number(m_shift.totalOrders));
  // The options are copied, changed and set back, which keeps the action, icon and sizes given
  // when the button was built.
  auto count = page.buttons["count"]->options();
  count.label = l10n.text(texts::kCashCount);
  page.buttons["count"]->setOptions(count);
}

void CloseShiftModal::renderCount() {
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  const auto tokens = ui_kit::AppColors::of(this);
  Page& page = *m_count;
  const bool totals = mayViewTotals();
  // Parsed from the typed texts on every render, so the boxes, variance, rest and submit button
  // below all follow the latest key.
  const std::optional<double> counted = typedAmount(m_counted);
  const std::optional<double> left = typedAmount(m_left);
  const std::optional<double>& expected = m_shift.expectedCash;

  page.labels["title"]->setText(l10n.text(texts::kCashCount));
  auto back = page.buttons["back"]->options();
  // An empty function takes the action away while a close is running. Leaving the page then would
  // hide the step on which a failure is reported.
  back.onPressed = m_busy ? std::function<void()>() : [this] { go(Step::summary); };
  page.buttons["back"]->setOptions(back);
  auto close = page.buttons["close"]->options();
  close.onPressed = m_busy ? std::function<void()>() : [this] {
    if (auto* n = Navigator::of(this)) n->pop();
  };
  page.buttons["close"]->setOptions(close);

  page.labels["expected"]->setVisible(totals && expected.has_value());
  if (expected)
    page.labels["expected"]->setText(l10n.text(texts::kExpectedLine) + shiftMoney(*expected));

  const QColor green = ui_kit::DashboardColors::green();
  for (const Target target : {Target::actualCash, Target::leftInDrawer}) {
    AmountBox* box = page.boxes[targetName(target).toStdString()];
    const std::optional<double> value = target == Target::actualCash ? counted : left;
    const bool selected = m_target == target;
    // A dash stands for an amount that has not been entered, so it cannot be mistaken for a typed
    // 0, which is shown as a number with the currency code.
    box->set(value ? shiftText(core::formatMoneyNumber(*value)) + QLatin1Char(' ') +
                         shiftText(core::AppConstants::currencyCode())
                   : QStringLiteral("—"),
             {.fill = ui_kit::StatusTones::grey().background,
              .border = selected ? green : tokens.border,
              .borderWidth = scaledSize(this, selected ? 2 : 1),
              .text = tokens.textPrimary,
              .pixelSize = scaled(24)});
    box->setAction(m_busy ? std::function<void()>() : [this, target] { select(target); });
  }

  // Needs three things at once: the right to view totals, a counted amount and a known expected
  // amount. Without the first, the variance would give away the expected cash.
  const bool showVariance = totals && counted && expected;
  page.labels["variance"]->setVisible(showVariance);
  if (showVariance) {
    // Positive when there is more cash than expected: 105 counted against 100 expected gives 5,
    // and 95 gives -5.
    const double variance = *counted - *expected;
    page.labels["variance"]->setText(l10n.text(texts::kVarianceLine) + signedMoney(variance));
    setColour(page.labels["variance"], varianceColour(variance));
  }
  page.labels["left"]->setText(l10n.text(texts::kLeftInDrawer));
  // An empty count is taken as 0 here, the same way startClose does it, so the page and the check
  // on submit agree.
  const double countedOrZero = counted.value_or(0);
  const bool tooMuch = left && *left > countedOrZero;
  // The rest is what gets handed over: 500 counted with 200 left shows 300. The line is hidden
  // when nothing is typed as left, when the two are equal and when more is left than was counted.
  const bool showRest = left && !tooMuch && countedOrZero - *left > 0;
  page.labels["rest"]->setVisible(showRest);
  if (showRest) {
    page.labels["rest"]->setText(l10n.text(texts::kRestHandedOver) +
                                 shiftMoney(countedOrZero - *left));
  }
  page.labels["error"]->setText(m_error);
  page.labels["error"]->setVisible(!m_error.isEmpty());

  page.labels["question"]->setText(l10n.text(texts::kCarryQuestion));
  const ui_kit::StatusTone grey = ui_kit::StatusTones::grey();
  // Updates one of the two carry buttons. `chosenWhen` is the m_carry value the button stands for,
  // so exactly one of them is drawn as chosen.
  const auto choose = [&](const char* key, const LocalizedText& text, bool chosenWhen,
                          const QColor& filled) {
    ui_kit::PosButton* button = page.buttons[std::string("carry-") + key];
    auto options = button->options();
    const bool chosen = m_carry == chosenWhen;
    options.label = l10n.text(text);
    options.color = chosen ? filled : grey.background;
    // No colour for the chosen button leaves its text colour to the button itself; the other one
    // gets the grey tone's text colour to match its background.
    options.foregroundColor = chosen ? std::nullopt : std::optional<QColor>(grey.text);
    options.onPressed =
        m_busy ? std::function<void()>() : [this, chosenWhen] { carry(chosenWhen); };
    button->setOptions(options);
  };
  choose("no", texts::kCarryNo, false, ui_kit::DashboardColors::darkSlate());
  choose("yes", texts::kCarryYes, true, green);

  // Goes with the m_busy checks in typeKey and removeKey, which would ignore the keys anyway; this
  // also makes the lock visible.
  page.numpad->setEnabled(!m_busy);
  page.labels["hint"]->setText(l10n.text(texts::kCountHint));
  // Goes by the typed text, not the parsed amount, so the hint disappears with the first key that
  // leaves something in the field.
  page.labels["hint"]->setVisible(m_counted.empty());
  auto submit = page.buttons["submit"]->options();
  submit.label = l10n.text(m_busy ? commonTexts::kSending : texts::kCloseShift);
  // The button has no action during a close or before an amount is counted. The tap spawns
  // startClose, because a button's action cannot await a coroutine.
  submit.onPressed = m_busy || !counted ? std::function<void()>() : [this] { spawn(startClose()); };
  page.buttons["submit"]->setOptions(submit);
}

void CloseShiftModal::renderResult() {
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  Page& page = *m_result;
  const bool totals = mayViewTotals();
  // The server's closed shift is shown once showResult has stored it; before that the shift the
  // dialog was opened with stands in.
  const core::Shift& shown = m_closed ? *m_closed : m_shift;
  // A missing variance is treated as 0 for the icon, the colour and the text alike.
  const double variance = shown.variance.value_or(0);
  const bool even = core::isNegligibleCashVariance(variance);
  page.icon->setIcon(even ? ui_kit::Icon::checkCircle : ui_kit::Icon::warningAmber);
  page.icon->setColor(varianceColour(variance));
  page.labels["title"]->setText(l10n.text(texts::kShiftClosed));
  page.labels["opened-label"]->setText(l10n.text(texts::kOpenedAt));
  page.labels["opened"]->setText(when(shown.startTime));
  page.labels["closed-label"]->setText(l10n.text(texts::kClosedAt));
  // Set by showResult together with m_closed, and left blank as long as there is no closing time.
  page.labels["closed"]->setText(m_closedAt ? when(*m_closedAt) : QString());
  page.labels["expected-label"]->setText(l10n.text(texts::kExpectedCash));
  page.labels["expected"]->setText(shiftMoney(shown.expectedCash.value_or(0)));
  // Expected cash, variance and revenue depend on the right to view totals. The actual cash stays
  // visible, being what the cashier counted, and so do the times and the number of orders.
  page.rows["expected"]->setVisible(totals);
  page.labels["actual-label"]->setText(l10n.text(texts::kActualCash));
  page.labels["actual"]->setText(shiftMoney(shown.actualCash.value_or(0)));
  page.labels["variance-label"]->setText(l10n.text(texts::kVariance));
  page.labels["variance"]->setText(signedMoney(variance));
  setColour(page.labels["variance"], varianceColour(variance));
  page.rows["variance"]->setVisible(totals);
  // Without the revenue row the line would separate only the number of orders from the actual
  // cash, so it goes along with the totals.
  page.rows["revenue-divider"]->setVisible(totals);
  page.labels["revenue-label"]->setText(l10n.text(shiftTexts::kRevenue));
  page.labels["revenue"]->setText(shiftMoney(shown.netRevenue));
  page.rows["revenue"]->setVisible(totals);
  page.labels["orders-label"]->setText(l10n.text(shiftTexts::kTotalOrders));
  page.labels["orders"]->setText(QString::number(shown.totalOrders));
  // Only the label changes here; the action set in buildResult stays in the copied options.
  auto finish = page.buttons["finish"]->options();
  finish.label = l10n.text(texts::kFinish);
  page.buttons["finish"]->setOptions(finish);
}

}  // namespace cashier
