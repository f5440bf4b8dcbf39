/*
 * Splits a bill total evenly among a chosen number of people and hands the shares to a callback.
 * The quick buttons, the stepper and the count prompt all end in _setSplitCount, which rebuilds
 * m_persons and calls render. That pushes the state into the buttons and resets LazyRowList, which
 * calls makeRow just for the rows near the visible part. Typed names go straight into m_persons,
 * so a row that was scrolled away and built again still shows them.
 */
#include "cashier/features/pos/presentation/modals/split_bill_modal.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QVBoxLayout>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/core/ui/screen_guard.h"
#include "cashier/features/pos/presentation/modals/modal_parts.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/pos/split_bill_texts.h"
#include "core/utils/money.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/icons.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/pos_modal_tones.h"

namespace cashier {

namespace {

using namespace splitBillTexts;

constexpr int kRowHeight = 44;
// At 44 a row, five rows take 220 and fit; a sixth makes 264, and the list starts to scroll.
constexpr int kListHeight = 250;
constexpr int kPromptWidth = 360;

QString money(double amount) {
  return QString::fromStdString(core::formatCurrency(amount));
}

}  // namespace

// The row height is at least 1 because fill() divides by it.
LazyRowList::LazyRowList(int rowHeight, int maxHeight, MakeRow makeRow, QWidget* parent)
    : QScrollArea(parent),
      m_rowHeight(qMax(1, rowHeight)),
      m_maxHeight(maxHeight),
      m_makeRow(std::move(makeRow)) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The list sizes the inner widget itself, to the height of all rows, so that the scroll bar
  // covers rows not yet built.
  setWidgetResizable(false);
  viewport()->setAutoFillBackground(false);
  setWidget(new QWidget);
  // Taking the widget fills its background; the rows stand on the card.
  widget()->setAutoFillBackground(false);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { fill(); });
  reset(0);
}

// Drops every built row and starts again at the top with the new count. The data behind makeRow
// must already match that count, since rows are built before this returns. Rows are deleted at
// once, so a signal sent by a row's own child must not lead here. With rows 44 high and a limit of
// 250, 3 rows make the list 132 high, while 20 rows make 880 of content in a list of 250.
void LazyRowList::reset(int count) {
  for (auto& [index, row] : m_rows) delete row;
  m_rows.clear();
  m_count = qMax(0, count);
  const int full = m_count * m_rowHeight;
  setFixedHeight(qMin(full, m_maxHeight));
  widget()->resize(viewport()->width(), full);
  verticalScrollBar()->setValue(0);
  // Called directly because the scroll bar emits no valueChanged when it already stood at 0.
  fill();
}

// The inner widget does not follow the viewport by itself, so its width and that of each built row
// are set here. A taller viewport may also uncover rows that fill() then builds.
void LazyRowList::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  widget()->resize(viewport()->width(), m_count * m_rowHeight);
  for (auto& [index, row] : m_rows) row->resize(viewport()->width(), m_rowHeight);
  fill();
}

// Keeps widgets only for the rows in view and their neighbours. With rows 44 high, a scroll of 100
// and a height of 250, first is 100 / 44 - 1 = 1 and last is 350 / 44 + 1 = 8. For a count of 0,
// last is -1, so nothing is built.
void LazyRowList::fill() {
  const int top = verticalScrollBar()->value();
  // The viewport may not have its final height yet, so the height the list is meant to have counts
  // as a minimum.
  const int height = qMax(viewport()->height(), qMin(m_count * m_rowHeight, m_maxHeight));
  // One row beyond each edge, so a small scroll shows no gap before the next.
  const int first = qMax(0, top / m_rowHeight - 1);
  const int last = qMin(m_count - 1, (top + height) / m_rowHeight + 1);
  for (auto it = m_rows.begin(); it != m_rows.end();) {
    if (it->first < first || it->first > last) {
      delete it->second;
      it = m_rows.erase(it);
    } else {
      ++it;
    }
  }
  for (int i = first; i <= last; ++i) {
    // A row still in range keeps its widget, and with it the cursor and focus of a name being
    // typed.
    if (m_rows.contains(i)) continue;
    QWidget* row = m_makeRow(i);
    // The inner widget owns the row from here; m_rows only finds it again for resizing and
    // deletion.
    row->setParent(widget());
    row->setGeometry(0, i * m_rowHeight, viewport()->width(), m_rowHeight);
    // Qt does not show a child added to a parent that is already visible, so the row must be shown
    // explicitly.
    row->show();
    m_rows.emplace(i, row);
  }
}

_CountPromptDialog::_CountPromptDialog(int64_t current, QWidget* parent)
    : DialogPanel(qRound(scaledSize(parent, kPromptWidth)), parent) {
  setObjectName(QStringLiteral("split-prompt"));
  const auto s = [parent](qreal v) { return qRound(scaledSize(parent, v)); };
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(s(20), s(16), s(20), s(16));
  column->setSpacing(s(12));
  auto* title = ui_kit::styledLabel(QString::fromUtf8(kPromptTitle), s(16), QFont::DemiBold,
                                    colors.textPrimary);
  title->setWordWrap(true);
  column->addWidget(title);
  m_field = new QLineEdit(QString::number(current));
  m_field->setObjectName(QStringLiteral("split-prompt-field"));
  m_field->setPlaceholderText(QString::fromUtf8(kPromptHint));
  m_field->setInputMethodHints(Qt::ImhDigitsOnly);
  // The pattern also accepts an empty field, so the old count can be erased before a new one is
  // typed.
  m_field->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_field));
  connect(m_field, &QLineEdit::returnPressed, this, [this] { confirm(); });
  column->addWidget(m_field);
  auto* ok = new ui_kit::PosButton({.label = QString::fromUtf8(kPromptOk),
                                    .onPressed = [this] { confirm(); },
                                    .color = ui_kit::PosModalTones::green(),
                                    .height = scaledSize(parent, 44)});
  ok->setObjectName(QStringLiteral("split-prompt-ok"));
  column->addLayout(cancelConfirmFooter(this, QString::fromUtf8(kPromptCancel),
                                        QStringLiteral("split-prompt-cancel"), ok));
  setFocusProxy(m_field);
}

void _CountPromptDialog::showEvent(QShowEvent* event) {
  DialogPanel::showEvent(event);
  // Typing replaces the count at once.
  m_field->setFocus(Qt::PopupFocusReason);
  m_field->selectAll();
}

// Empty or non-digit text gives no count, which the modal treats as no change. A number too large
// for 64 bits gives the largest value instead, so the caller's clamp turns it into the maximum
// number of persons: "12" gives 12, and twenty nines give that largest value.
std::optional<int64_t> _CountPromptDialog::readCount(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  for (const QChar c : trimmed) {
    // isDigit() also accepts the digits of other scripts; the second test leaves only 0 to 9.
    if (!c.isDigit() || c.unicode() > '9') return std::nullopt;
  }
  bool ok = false;
  const qlonglong value = trimmed.toLongLong(&ok);
  // Only digits, so a failed read is a number past the range.
  if (!ok) return std::numeric_limits<int64_t>::max();
  return value;
}

// Return in the field and the OK button both come here. Without a readable count the dialog still
// closes, but with an empty result.
void _CountPromptDialog::confirm() {
  const std::optional<int64_t> count = readCount(m_field->text());
  if (auto* nav = Navigator::of(this)) {
    nav->pop(count ? RouteResult(QVariant::fromValue(static_cast<qlonglong>(*count)))
                   : RouteResult(std::nullopt));
  }
}

SplitBillModal::SplitBillModal(const AppLocalizations& l10n, double total, OnSplit onSplit,
                               QWidget* parent)
    : FramedDialogPanel(qRound(scaledSize(parent, ps(parent).dialogWidth)),
                        scaledSize(parent, ps(parent).dialogRadius), parent),
      m_l10n(l10n),
      m_total(total),
      m_onSplit(std::move(onSplit)) {
  setObjectName(QStringLiteral("split-modal"));
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
  const auto s = [parent](qreal v) { return qRound(scaledSize(parent, v)); };
  auto* column = new QVBoxLayout(this);
  const int padding = s(ps(parent).dialogPadding);
  column->setContentsMargins(padding, padding, padding, padding);
  column->setSpacing(s(12));

  column->addLayout(modalHeader(this, parent, ui_kit::Icon::groups, ui_kit::PosModalTones::green(),
                                l10n.text(kTitle), QStringLiteral("split-close")));

  auto* totalLine = ui_kit::styledLabel(l10n.text(kTotal) + money(total), s(16), QFont::DemiBold,
                                        ui_kit::PosModalTones::green());
  totalLine->setObjectName(QStringLiteral("split-total"));
  column->addWidget(totalLine);

  auto* quick = new QHBoxLayout;
  quick->setSpacing(s(8));
  for (int64_t n = 2; n <= 5; ++n) {
    auto* button = new ui_kit::PosButton({.label = QString::number(n) + l10n.text(kPeople),
                                          .onPressed = [this, n] { _setSplitCount(n); },
                                          .color = ui_kit::PosModalTones::green(),
                                          .minWidth = qInf(),
                                          .height = scaledSize(parent, 44),
                                          .outlined = true,
                                          .fontSize = 14});
    button->setObjectName(QStringLiteral("split-quick-%1").arg(n));
    m_quick.emplace_back(n, button);
    quick->addWidget(button, 1);
  }
  column->addLayout(quick);

  auto* stepper = new QHBoxLayout;
  stepper->addStretch();
  auto* minus = new ui_kit::PosButton({.label = QStringLiteral("−"),
                                       .onPressed = [this] { _removePerson(); },
                                       .color = colors.danger,
                                       .height = scaledSize(parent, 44),
                                       .radius = scaledSize(parent, 22)});
  minus->setObjectName(QStringLiteral("split-minus"));
  // Made without a label; render() writes the current count into it.
  auto* count = new ui_kit::PosButton({.onPressed = [this] { spawn(_promptCount()); },
                                       .color = colors.textPrimary,
                                       .height = scaledSize(parent, 44),
                                       .outlined = true,
                                       .fontSize = 18,
                                       .borderWidth = 0});
  count->setObjectName(QStringLiteral("split-count"));
  auto* plus = new ui_kit::PosButton({.label = QStringLiteral("+"),
                                      .onPressed = [this] { _addPerson(); },
                                      .color = ui_kit::PosModalTones::green(),
                                      .height = scaledSize(parent, 44),
                                      .radius = scaledSize(parent, 22)});
  plus->setObjectName(QStringLiteral("split-plus"));
  stepper->addWidget(minus);
  stepper->addSpacing(s(16));
  stepper->addWidget(count);
  stepper->addSpacing(s(16));
  stepper->addWidget(plus);
  stepper->addStretch();
  column->addLayout(stepper);
  m_countButton = count;

  auto* divider = new QFrame;
  ui_kit::setThemeRole(divider, ui_kit::ThemeRole::divider);
  divider->setFixedHeight(1);
  column->addWidget(divider);

  // The list starts with no rows, so makeRow is not called until render() resets it with m_persons
  // filled.
  m_rows = new LazyRowList(s(kRowHeight), s(kListHeight), [this](int i) { return makeRow(i); });
  m_rows->setObjectName(QStringLiteral("split-persons"));
  column->addWidget(m_rows);

  // The press handler is left out here because render() sets or clears it along with the persons.
  m_confirm = new ui_kit::PosButton({.label = l10n.text(kConfirm),
                                     .icon = ui_kit::Icon::check,
                                     .color = ui_kit::PosModalTones::green(),
                                     .minWidth = qInf(),
                                     .height = scaledSize(parent, ps(parent).buttonHeight),
                                     .fontSize = ps(parent).buttonFontSize});
  m_confirm->setObjectName(QStringLiteral("split-confirm"));
  column->addWidget(m_confirm);

  // Must stay last: it runs render(), which uses the count button, the quick buttons, the row list
  // and the confirm button.
  _setSplitCount(kMinPersons);
}

// On a landscape monoblock the width is 60% of the window, kept within 700 and 960: a window of
// 1000 gives 700, 1366 gives 820 and 1920 gives 960. Elsewhere the window's width plays no part.
int SplitBillModal::wideWidthFor(int windowWidth) const {
  if (isMonoblockLandscape(this)) return qBound(700, qRound(windowWidth * 0.6), 960);
  return qRound(scaledSize(this, ps(this).dialogWidth));
}

void SplitBillModal::_setSplitCount(int64_t count) {
  // Clamping comes first, so every caller ends within the limits.
  count = std::clamp(count, kMinPersons, kMaxPersons);
  // Every count starts the persons afresh: names typed before are lost.
  const std::vector<double> amounts = equalSplitAmounts(count, m_total, core::moneyRoundingUnit());
  // The percent is the plain even share, not worked out from the amounts: three persons get 33.33…
  // each, shown as 33.3%.
  const double percent = 100.0 / static_cast<double>(count);
  m_count = count;
  m_persons.clear();
  // A total that is not a number has no shares, and so nobody to pay them.
  if (static_cast<int64_t>(amounts.size()) == count) {
    m_persons.reserve(amounts.size());
    for (int64_t i = 0; i < count; ++i) {
      m_persons.push_back(
          {std::to_string(i + 1) + kPersonSuffix, percent, amounts[static_cast<std::size_t>(i)]});
    }
  }
  render();
}

// At the limit nothing happens at all. Calling _setSplitCount anyway would clamp to the same count
// but still wipe the typed names; _removePerson holds back for the same reason.
void SplitBillModal::_addPerson() {
  if (m_count < kMaxPersons) _setSplitCount(m_count + 1);
}

void SplitBillModal::_removePerson() {
  if (m_count > kMinPersons) _setSplitCount(m_count - 1);
}

// Asks for a count and applies it once the prompt closes. The guard is taken before the wait
// because the modal may be gone by then, and it is tested before any member is touched. A missing
// or invalid answer leaves count and names alone.
QCoro::Task<> SplitBillModal::_promptCount() {
  const LifetimeGuard shown = screenGuard(this);
  auto asking = showDialog(this, new _CountPromptDialog(m_count, parentWidget()));
  const RouteResult answer = co_await std::move(asking);
  if (!shown || !answer || !answer->isValid()) co_return;
  _setSplitCount(std::clamp<int64_t>(answer->toLongLong(), kMinPersons, kMaxPersons));
}

// Stores the name without calling render(), which would reset the list and delete the very field
// being typed in.
void SplitBillModal::_updatePersonName(std::size_t index, const QString& name) {
  if (index < m_persons.size()) m_persons[index] = m_persons[index].withLabel(name.toStdString());
}

// Builds the row without a parent; LazyRowList::fill adopts and places it. The index is not
// checked here: it holds because render() gives the list exactly the size of m_persons.
QWidget* SplitBillModal::makeRow(int index) {
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
  const auto s = [this](qreal v) { return qRound(scaledSize(parentWidget(), v)); };
  const auto i = static_cast<std::size_t>(index);
  const SplitPerson& person = m_persons[i];
  auto* row = new QWidget;
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, s(4), 0);
  line->setSpacing(s(10));
  line->addWidget(new InitialBadge(s(28), QString::number(index + 1), std::nullopt,
                                   ui_kit::PosModalTones::green()));
  auto* name = new QLineEdit(QString::fromStdString(person.label));
  name->setObjectName(QStringLiteral("split-person-%1").arg(index));
  name->setFrame(false);
  // The handler captures the index, not the person, since m_persons is replaced whenever a count
  // is set.
  connect(name, &QLineEdit::textEdited, this,
          [this, i](const QString& text) { _updatePersonName(i, text); });
  line->addWidget(name, 1);
  auto* percent = ui_kit::styledLabel(QString::number(person.percent, 'f', 1) + QLatin1Char('%'),
                                      s(13), QFont::Normal, colors.textSecondary);
  percent->setObjectName(QStringLiteral("split-person-percent-%1").arg(index));
  line->addWidget(percent);
  auto* amount =
      ui_kit::styledLabel(money(person.amount), s(14), QFont::Bold, ui_kit::PosModalTones::green());
  amount->setObjectName(QStringLiteral("split-person-amount-%1").arg(index));
  line->addWidget(amount);
  return row;
}

// Each button's current options are read, changed in one field and set again, so the rest of its
// look stays as built.
void SplitBillModal::render() {
  ui_kit::PosButton::Options countOptions = m_countButton->options();
  countOptions.label = QString::number(m_count) + m_l10n.text(kPeople);
  m_countButton->setOptions(countOptions);
  for (auto& [n, button] : m_quick) {
    ui_kit::PosButton::Options options = button->options();
    // The quick button matching the count is the one not outlined; for a count such as 7 all four
    // are outlined.
    options.outlined = n != m_count;
    button->setOptions(options);
  }
  // The list takes the number of persons, not m_count: the two differ when the total yields no
  // shares.
  m_rows->reset(static_cast<int>(m_persons.size()));
  ui_kit::PosButton::Options confirm = m_confirm->options();
  if (m_persons.empty()) {
    confirm.onPressed = {};
  } else {
    confirm.onPressed = [this] {
      // Local copies keep the callback and the list it receives unchanged even if the call alters
      // the modal's own members. The shares are handed over before the modal closes.
      const OnSplit onSplit = m_onSplit;
      const std::vector<SplitPerson> persons = m_persons;
      if (onSplit) onSplit(persons);
      if (auto* nav = Navigator::of(this)) nav->pop();
    };
  }
  m_confirm->setOptions(confirm);
  updateGeometry();
}

}  // namespace cashier

#include "moc_split_bill_modal.cpp"
