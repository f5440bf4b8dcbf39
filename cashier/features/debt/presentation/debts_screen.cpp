/*
 * Shows the debtors of one status and period, with a search box, a summary line and dialogs for
 * repayment and history. The status and the two days form the query that render watches; the
 * search text only filters the answer already held. User actions change a member and call redraw,
 * which runs render inside the consumer, and render then picks one of four body pages: loading,
 * error, empty or list. applyRows turns summaries into rows, and taps on the list's viewport come
 * back through eventFilter to open a dialog. The widgets are built once, before the first redraw,
 * and afterwards only updated.
 */
#include "cashier/features/debt/presentation/debts_screen.h"

#include <chrono>
#include <cstdlib>
#include <numeric>
#include <utility>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/list_model_adapter.h"
#include "cashier/core/ui/pull_to_refresh.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/core/ui/screen_guard.h"
#include "cashier/core/widgets/date_picker.h"
#include "cashier/features/debt/presentation/debt_dialogs.h"
#include "cashier/features/debt/presentation/debt_labels.h"
#include "cashier/features/debt/presentation/debtor_rows.h"
#include "cashier/features/debt/presentation/debts_header_button.h"
#include "cashier/features/debt/providers/debt_providers.h"
#include "cashier/l10n/locale_notifier.h"
#include "core/utils/money.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/icons.h"
#include "ui_kit/ledger_tones.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/spinner.h"
#include "ui_kit/text_label.h"

namespace cashier {

namespace {

// Compared with the raw widget width, not a scaled one: 767 is compact, 768 is not.
constexpr int kCompactWidth = 768;
// The earliest day that the date picker offers; the latest is today.
const QDate kFirstDay(2020, 1, 1);

}  // namespace

// The order matters: m_today is set before the timer can compare against it, and build creates the
// widgets that render dereferences, so redraw comes last.
DebtsScreen::DebtsScreen(Consumer& consumer, std::function<void()> onBack, bool canRepay,
                         QWidget* parent)
    : QWidget(parent), m_consumer(consumer), m_onBack(std::move(onBack)), m_canRepay(canRepay) {
  setObjectName(QStringLiteral("DebtsScreen"));
  const auto timers = m_consumer.read(timerFactoryProvider);
  m_today = localDayOf(timers->clock().now());
  build();
  // "Today" of the due texts moves on at midnight.
  m_dayTimer = timers->periodic(std::chrono::minutes(1), [this] {
    const QDate today = localDayOf(m_consumer.read(timerFactoryProvider)->clock().now());
    if (today == m_today) return;
    m_today = today;
    redraw();
  });
  redraw();
}

DebtsScreen::~DebtsScreen() = default;

void DebtsScreen::redraw() {
  m_consumer.render([this] { render(); });
}

// render watches the provider under this query and refresh invalidates it under the same one. Both
// must build it here, or a refresh would miss the list on screen.
DebtListQuery DebtsScreen::listQuery() const {
  return DebtListQuery{m_status, m_from, m_to};
}

const std::vector<core::DebtorSummary>& DebtsScreen::shownDebtors() const {
  return m_model->shown;
}

// Gives the button's place in viewport coordinates, the same ones that mouse events on the
// viewport use. A row out of range or without a button yields an empty rectangle, which contains
// no point, so a tap there counts as a tap on the card.
QRect DebtsScreen::repayButtonRect(int row) const {
  if (row < 0 || row >= m_model->rowCount() || !m_model->at(row).repay) return {};
  // Repeats the gap that the delegate's paint takes off the row: an 88 high row at scale 1 becomes
  // an 80 high card.
  const QRect box =
      m_list->visualRect(m_model->index(row)).adjusted(0, 0, 0, -qRound(scaledSize(this, 8)));
  return debtorRowGeometry(this, box, true).repay;
}

// Lists the texts in the order name, kind with detail, amount, then the button label if there is
// one. An empty detail leaves no trailing space after the kind, and a row out of range gives an
// empty list.
QStringList DebtsScreen::rowTexts(int row) const {
  if (row < 0 || row >= m_model->rowCount()) return {};
  const DebtorRow& r = m_model->at(row);
  QStringList texts{r.name, r.detail.isEmpty() ? r.kind : r.kind + QStringLiteral(" ") + r.detail,
                    r.amount};
  if (r.repay) texts << m_consumer.read(appLocalizationsProvider)->text(debtTexts::kAccept);
  return texts;
}

// Runs once, from the constructor. Texts are read rather than watched here, so labels set only in
// this method keep the language that was current at construction.
void DebtsScreen::build() {
  const auto tokens = ui_kit::AppColors::of(this);
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  const auto s = [this](double n) { return qRound(scaledSize(this, n)); };
  setAutoFillBackground(true);
  QPalette ground = palette();
  ground.setColor(QPalette::Window, tokens.background);
  setPalette(ground);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  m_header = new QWidget(this);
  m_header->setObjectName(QStringLiteral("debts-header"));
  m_header->setAutoFillBackground(true);
  QPalette dark = m_header->palette();
  dark.setColor(QPalette::Window, tokens.header);
  m_header->setPalette(dark);
  m_headerColumn = new QVBoxLayout(m_header);
  m_headerColumn->setSpacing(s(12));

  auto* top = new QHBoxLayout;
  top->setSpacing(s(12));
  auto* back = new ui_kit::PosButton({.onPressed =
                                          [this] {
                                            // An empty std::function throws when called, so a
                                            // screen made without a back handler needs this check.
                                            if (m_onBack) m_onBack();
                                          },
                                      .icon = ui_kit::Icon::arrowBack,
                                      .color = tokens.headerAlt,
                                      .minWidth = static_cast<qreal>(s(48)),
                                      .height = static_cast<qreal>(s(48))},
                                     m_header);
  back->setObjectName(QStringLiteral("debts-back"));
  top->addWidget(back, 0, Qt::AlignTop);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(s(2));
  m_title = ui_kit::textLabel(m_header, s(40), QFont::Bold, tokens.onHeader);
  m_title->setObjectName(QStringLiteral("debts-title"));
  m_title->setText(l10n.text(debtTexts::kTitle));
  titles->addWidget(m_title);
  QColor soft = tokens.onHeader;
  soft.setAlpha(190);
  m_summary = ui_kit::textLabel(m_header, s(15), QFont::Normal, soft);
  m_summary->setObjectName(QStringLiteral("debts-summary"));
  titles->addWidget(m_summary);
  top->addLayout(titles, 1);
  auto* reload = new ui_kit::PosButton({.onPressed = [this] { refresh(); },
                                        .icon = ui_kit::Icon::refresh,
                                        .color = tokens.headerAlt,
                                        .minWidth = static_cast<qreal>(s(48)),
                                        .height = static_cast<qreal>(s(48))},
                                       m_header);
  reload->setObjectName(QStringLiteral("debts-refresh"));
  top->addWidget(reload, 0, Qt::AlignTop);
  m_headerColumn->addLayout(top);

  auto* tabs = new QHBoxLayout;
  tabs->setSpacing(s(8));
  const auto tab = [&](const LocalizedText& text, const char* key, core::DebtorStatus status) {
    // A function-local static runs its initialiser once per process, so opening the screen again
    // does not install the factory again.
    static const bool installed = [] {
      QAccessible::installFactory(&debtTabAccessible);
      return true;
    }();
    (void)installed;
    auto* button = new HeaderButton(std::nullopt, m_header);
    // Named before it is announced, so that its accessible face is a tab's.
    button->setObjectName(QString::fromLatin1(key));
    button->setText(l10n.text(text));
    button->setTab(true);
    button->setMinimumHeight(s(44));
    connect(button, &QAbstractButton::clicked, this, [this, status] { selectStatus(status); });
    tabs->addWidget(button, 1);
    return button;
  };
  m_openTab = tab(debtTexts::kOpenTab, "debts-tab-open", core::DebtorStatus::open);
  m_settledTab = tab(debtTexts::kSettledTab, "debts-tab-settled", core::DebtorStatus::settled);
  m_headerColumn->addLayout(tabs);

  m_searchField = new QLineEdit(m_header);
  m_searchField->setObjectName(QStringLiteral("debts-search"));
  m_searchField->setPlaceholderText(l10n.text(debtTexts::kSearchHint));
  m_searchField->setMinimumHeight(s(44));
  m_searchField->setClearButtonEnabled(true);
  ui_kit::styleSearchField(m_searchField, s(10));
  // The search text is not part of the query, so typing filters the held answer and does not ask
  // for another list.
  connect(m_searchField, &QLineEdit::textChanged, this, [this](const QString& text) {
    m_search = text;
    redraw();
  });
  m_headerColumn->addWidget(m_searchField);

  auto* period = new QHBoxLayout;
  period->setSpacing(s(8));
  const auto dayButton = [&](const char* key, bool start) {
    auto* button = new HeaderButton(ui_kit::Icon::calendarToday, m_header);
    button->setObjectName(QString::fromLatin1(key));
    button->setMinimumHeight(s(40));
    // The picker is awaited in a coroutine, so the click handler returns at once and the days
    // change only after the user has answered.
    connect(button, &QAbstractButton::clicked, this, [this, start] { spawn(_pickDate(start)); });
    period->addWidget(button, 1);
    return button;
  };
  m_fromButton = dayButton("debt_date_from", true);
  m_toButton = dayButton("debt_date_to", false);
  m_clearButton = new HeaderButton(ui_kit::Icon::close, m_header);
  m_clearButton->setObjectName(QStringLiteral("debt_date_clear"));
  m_clearButton->setToolTip(l10n.text(debtTexts::kClearPeriod));
  m_clearButton->setAccessibleName(l10n.text(debtTexts::kClearPeriod));
  m_clearButton->setFixedSize(s(40), s(40));
  // Both days are dropped before the single redraw, so no query with only one of them cleared is
  // watched in between.
  connect(m_clearButton, &QAbstractButton::clicked, this, [this] {
    m_from.reset();
    m_to.reset();
    redraw();
  });
  period->addWidget(m_clearButton);
  m_headerColumn->addLayout(period);
  m_periodHint = ui_kit::textLabel(m_header, s(13), QFont::Normal, soft);
  m_periodHint->setObjectName(QStringLiteral("debts-period-hint"));
  m_periodHint->setText(l10n.text(debtTexts::kPeriodHint));
  m_headerColumn->addWidget(m_periodHint);
  column->addWidget(m_header);

  m_body = new QStackedWidget(this);
  column->addWidget(m_body, 1);

  m_loadingPage = new QWidget(m_body);
  auto* loadingColumn = new QVBoxLayout(m_loadingPage);
  auto* spinner = new ui_kit::Spinner(s(3), m_loadingPage);
  spinner->setObjectName(QStringLiteral("debts-loading"));
  spinner->setFixedSize(s(40), s(40));
  loadingColumn->addWidget(spinner, 0, Qt::AlignCenter);
  m_body->addWidget(m_loadingPage);

  // Builds the shared top of the error and empty pages and hands the two labels back through the
  // pointer references. The closing stretch is left to the caller, so that the error page can put
  // its retry button above it; without that stretch the content would not be centred.
  const auto centred = [&](QWidget* page, ui_kit::Icon icon, QLabel*& title, QLabel*& text) {
    auto* pageColumn = new QVBoxLayout(page);
    pageColumn->setSpacing(s(8));
    pageColumn->addStretch(1);
    auto* mark = new ui_kit::IconView(icon, s(48), tokens.textMuted, page);
    pageColumn->addWidget(mark, 0, Qt::AlignCenter);
    title = ui_kit::textLabel(page, s(17), QFont::DemiBold, tokens.textPrimary);
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    pageColumn->addWidget(title);
    text = ui_kit::textLabel(page, s(14), QFont::Normal, tokens.textSecondary);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    pageColumn->addWidget(text);
    return pageColumn;
  };
  m_errorPage = new QWidget(m_body);
  m_errorPage->setObjectName(QStringLiteral("debts-error"));
  QLabel* errorTitle = nullptr;
  auto* errorColumn = centred(m_errorPage, ui_kit::Icon::wifiOff, errorTitle, m_errorText);
  errorTitle->setText(l10n.text(debtTexts::kListFailed));
  m_errorText->setObjectName(QStringLiteral("debts-error-text"));
  auto* retry = new ui_kit::PosButton({.label = l10n.text(debtTexts::kRetry),
                                       .onPressed = [this] { refresh(); },
                                       .icon = ui_kit::Icon::refresh,
                                       .height = static_cast<qreal>(s(44)),
                                       .fontSize = static_cast<qreal>(s(15))},
                                      m_errorPage);
  retry->setObjectName(QStringLiteral("debts-retry"));
  errorColumn->addWidget(retry, 0, Qt::AlignCenter);
  errorColumn->addStretch(1);
  m_body->addWidget(m_errorPage);

  m_emptyPage = new QWidget(m_body);
  m_emptyPage->setObjectName(QStringLiteral("debts-empty"));
  auto* emptyColumn = centred(m_emptyPage, ui_kit::Icon::receiptLong, m_emptyTitle, m_emptyHint);
  m_emptyTitle->setObjectName(QStringLiteral("debts-empty-title"));
  m_emptyHint->setObjectName(QStringLiteral("debts-empty-hint"));
  emptyColumn->addStretch(1);
  m_body->addWidget(m_emptyPage);

  // Created before the delegate, which keeps a reference to it. The list view does not own its
  // model, so the screen is made the parent.
  m_model = new DebtorRowModel(this);
  m_list = new QListView;
  m_list->setObjectName(QStringLiteral("debts-list"));
  m_list->setModel(m_model);
  // The screen itself is the delegate's context. repayButtonRect passes the same widget, which
  // keeps the scale of the drawn button and of its tap area equal.
  m_list->setItemDelegate(new DebtorRowDelegate(*m_model, this, l10n.text(debtTexts::kAccept)));
  m_list->setFrameShape(QFrame::NoFrame);
  m_list->setSelectionMode(QAbstractItemView::NoSelection);
  m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QPalette listGround = m_list->palette();
  listGround.setColor(QPalette::Base, tokens.background);
  m_list->setPalette(listGround);
  // A scroll area receives its mouse events on the viewport, so a filter on the list itself would
  // not see the taps.
  m_list->viewport()->installEventFilter(this);
  PullToRefresh::attach(m_list, [this] { refresh(); });
  // The rows keep clear of the area's edges.
  auto* listPage = new QWidget(m_body);
  auto* listColumn = new QVBoxLayout(listPage);
  listColumn->setContentsMargins(s(16), s(12), s(16), 0);
  listColumn->addWidget(m_list);
  m_body->addWidget(listPage);
  m_listPage = listPage;

  // Needs m_title and m_headerColumn, so it runs at the end; later resizes call it again.
  layOutHeader();
}

void DebtsScreen::layOutHeader() {
  const auto s = [this](double n) { return qRound(scaledSize(this, n)); };
  const bool compact = width() < kCompactWidth;
  if (compact) {
    m_headerColumn->setContentsMargins(s(12), s(12), s(12), s(12));
  } else {
    m_headerColumn->setContentsMargins(s(24), s(20), s(24), s(16));
  }
  QFont font = m_title->font();
  font.setPixelSize(s(compact ? 32 : 40));
  m_title->setFont(font);
}

void DebtsScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layOutHeader();
}

// The new status changes the query, so the redraw watches another list; the days and the search
// text carry over to the other tab.
void DebtsScreen::selectStatus(core::DebtorStatus status) {
  m_status = status;
  redraw();
}

// Invalidates only the list for the current status and period. Lists under other queries are left
// as they are.
void DebtsScreen::refresh() {
  m_consumer.container().invalidate(debtorsProvider(listQuery()));
}

// Runs through redraw inside the consumer, and what it watches here are the texts and the list for
// the current query. It updates the header first and then chooses the body page, since the header
// has to be right in every state, loading and failure included.
void DebtsScreen::render() {
  const AppLocalizations& l10n = *m_consumer.watch(appLocalizationsProvider);
  const auto state = m_consumer.watch(debtorsProvider(listQuery()));
  const bool open = m_status == core::DebtorStatus::open;

  // The tabs: the chosen one bright and bold, the other dimmed.
  for (HeaderButton* tab : {m_openTab, m_settledTab}) {
    // True for the tab that matches the status. With the settled status open is false: the open
    // tab gives true == false, so not chosen, and the settled tab gives false == false, so chosen.
    const bool chosen = (tab == m_openTab) == open;
    if (tab->chosen() == chosen) continue;
    tab->setChosen(chosen);
    // These flags name which parts of the state changed, not their new values. The tab is updated
    // before the event is sent, because a listener then reads the new values from the tab.
    QAccessible::State changed;
    changed.checked = true;
    changed.selected = true;
    QAccessibleStateChangeEvent event(tab, changed);
    QAccessible::updateAccessibility(&event);
  }

  m_fromButton->setText(m_from ? debtDay(*m_from) : l10n.text(debtTexts::kFrom));
  m_toButton->setText(m_to ? debtDay(*m_to) : l10n.text(debtTexts::kTo));
  // One day is enough to count as a period, so a half-open range can be cleared too.
  const bool period = m_from || m_to;
  m_clearButton->setVisible(period);
  m_periodHint->setVisible(period);

  // The count and the sum of the whole answer, the last one read while a
  // later read fails.
  const DebtorSummaries* listed = state.value() ? &*state.value() : nullptr;
  if (listed == nullptr) {
    m_summary->setText(QStringLiteral("—"));
  } else {
    // The search does not affect this sum. Two open debtors with balances of 100 and 50 give a
    // count of 2 and a sum of 150, even while the list shows one of them; the settled tab adds up
    // what was repaid instead.
    const double sum = std::accumulate(listed->begin(), listed->end(), 0.0,
                                       [open](double acc, const core::DebtorSummary& d) {
                                         return acc + (open ? d.balance : d.totalRepaid);
                                       });
    m_summary->setText(QString::number(listed->size()) +
                       l10n.text(open ? debtTexts::kOpenSummary : debtTexts::kSettledSummary) +
                       debtMoney(sum));
  }

  const auto showError = [&](const std::exception_ptr&) {
    m_errorText->setText(QString::fromStdString(state.errorText()));
    m_body->setCurrentWidget(m_errorPage);
  };
  // Chooses the page by the rows left after filtering, not by the size of the answer, so a search
  // without matches leads to the empty page.
  const auto showRows = [&](const DebtorSummaries& debtors) {
    applyRows(debtors);
    if (m_model->rowCount() > 0) {
      m_body->setCurrentWidget(m_listPage);
      return;
    }
    // Uses the normalised key, as the filter does, so input that reduces to an empty key gets the
    // text for an empty list rather than the one for a failed search.
    const bool searching = !debtSearchKey(m_search).isEmpty();
    m_emptyTitle->setText(l10n.text(searching ? debtTexts::kNotFound
                                    : open    ? debtTexts::kNoDebtors
                                              : debtTexts::kNoSettled));
    const bool hint = !searching && !open;
    m_emptyHint->setText(hint ? l10n.text(debtTexts::kNoSettledHint) : QString());
    m_emptyHint->setVisible(hint);
    m_body->setCurrentWidget(m_emptyPage);
  };
  state.when(
      [&](const DebtorSummaries* held) {
        // A refresh keeps what is on screen until its answer comes.
        if (state.hasError()) {
          showError(state.error());
        } else if (held) {
          showRows(*held);
        } else {
          // Nothing is held for this query, so the rows of the previous one are dropped; otherwise
          // shownDebtors and rowTexts would still report them behind the spinner.
          applyRows({});
          m_body->setCurrentWidget(m_loadingPage);
        }
      },
      showRows, [&](const std::exception_ptr& error, const DebtorSummaries*) { showError(error); });
}

// Filters the debtors and formats each into a row. The shown list and the rows are filled in the
// same pass and order, so index n means the same debtor in both; a filter or sort applied to one
// has to apply to the other.
void DebtsScreen::applyRows(const std::vector<core::DebtorSummary>& debtors) {
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  const core::DateTime now = m_consumer.read(timerFactoryProvider)->clock().now();
  const QString key = debtSearchKey(m_search);
  std::vector<DebtorRow> rows;
  m_model->shown.clear();
  for (const core::DebtorSummary& debtor : debtors) {
    if (!debtorMatches(debtor.name, key)) continue;
    m_model->shown.push_back(debtor);
    DebtorRow row;
    row.id = debtor.debtorId;
    row.summary = debtor;
    row.name = debtorNameText(l10n, debtor.name);
    row.employee = debtor.debtorType == core::DebtorType::employee;
    row.kind = l10n.text(row.employee ? debtTexts::kEmployee : debtTexts::kCustomer);
    row.open = !debtor.settledAt.has_value();
    if (!row.open) {
      // A name made only of spaces counts as missing and is replaced by the "not given" text.
      const bool named = debtor.settledByName &&
                         !QString::fromStdString(*debtor.settledByName).trimmed().isEmpty();
      row.due = DebtorDue::settled;
      row.detail = (named ? QString::fromStdString(*debtor.settledByName)
                          : l10n.text(debtTexts::kNotGiven)) +
                   QStringLiteral(" · ") + debtShortMoment(*debtor.settledAt);
      row.amount = debtMoney(debtor.totalRepaid);
    } else {
      // Without a due date the row keeps DebtorDue::none and an empty detail, so the card shows
      // just the kind.
      if (debtor.oldestDueDate) {
        const DueText due = debtDueText(l10n, *debtor.oldestDueDate, now);
        // Overdue is tested first and wins if both flags are set; a debt that is neither overdue
        // nor due today is ahead.
        row.due = due.overdue ? DebtorDue::overdue
                  : due.today ? DebtorDue::today
                              : DebtorDue::ahead;
        row.detail = due.text;
      }
      row.amount = debtMoney(debtor.balance);
      // Set only in the open branch, so a settled debtor has no button even when the user may
      // record repayments.
      row.repay = m_canRepay;
    }
    rows.push_back(std::move(row));
  }
  m_model->apply(rows);
}

// Watches presses and releases without consuming them: the base call at the end lets the list
// handle them as well.
bool DebtsScreen::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_list->viewport()) {
    if (event->type() == QEvent::MouseButtonPress) {
      m_pressY = qRound(static_cast<QMouseEvent*>(event)->position().y());
    } else if (event->type() == QEvent::MouseButtonRelease) {
      const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
      // A drag (a pull to reload among them) is no tap on a row.
      const bool dragged =
          m_pressY >= 0 && std::abs(at.y() - m_pressY) > qRound(scaledSize(this, 8));
      m_pressY = -1;
      if (!dragged) onRowReleased(at);
    }
  }
  return QWidget::eventFilter(watched, event);
}

void DebtsScreen::onRowReleased(const QPoint& at) {
  const QModelIndex index = m_list->indexAt(at);
  // A tap below the last row has no valid index. The dialog flag keeps a second tap from stacking
  // another dialog on the open one.
  if (!index.isValid() || m_dialogOpen) return;
  const int row = index.row();
  // Copied out of the model, because a redraw can replace the rows while the dialog is open.
  const core::DebtorSummary summary = m_model->at(row).summary;
  if (repayButtonRect(row).contains(at)) {
    spawn(_openRepayment(summary));
  } else {
    spawn(_openHistory(summary));
  }
}

// Asks for one end of the period and keeps the range in order. The picker opens on the day already
// set, or on today, and a cancelled picker changes nothing.
QCoro::Task<> DebtsScreen::_pickDate(bool start) {
  const auto picker = m_consumer.read(datePickerProvider);
  const QDate today = localDayOf(m_consumer.read(timerFactoryProvider)->clock().now());
  const std::optional<QDate> current = start ? m_from : m_to;
  auto picking = picker->pickDate(this, current.value_or(today), kFirstDay, today);
  const std::optional<QDate> picked = co_await std::move(picking);
  if (!picked) co_return;
  if (start) {
    m_from = *picked;
    // The day just picked wins and drags the other end along: with an end of 5 March, picking 10
    // March as the start moves the end to 10 March too. An end that is not set stays unset.
    if (m_to && *m_to < *picked) m_to = *picked;
  } else {
    m_to = *picked;
    if (m_from && *m_from > *picked) m_from = *picked;
  }
  redraw();
}

// Takes the summary by value, since the coroutine is still suspended after onRowReleased and its
// local copy are gone.
QCoro::Task<> DebtsScreen::_openRepayment(core::DebtorSummary summary) {
  m_dialogOpen = true;
  auto asking = showRecordRepaymentModal(this, m_consumer.container(), summary);
  const std::optional<bool> recorded = co_await std::move(asking);
  m_dialogOpen = false;
  // Reloads this debtor's data only when a repayment was recorded; a dialog closed without an
  // answer gives no value and leaves the lists alone.
  if (recorded && *recorded) invalidateDebtsOf(m_consumer.container(), summary.debtorId);
}

QCoro::Task<> DebtsScreen::_openHistory(core::DebtorSummary summary) {
  // Set before the dialog is awaited and cleared once it closes; onRowReleased ignores taps in
  // between. Unlike the repayment path, nothing is invalidated here afterwards.
  m_dialogOpen = true;
  auto showing = showDebtorHistorySheet(this, m_consumer.container(), summary);
  co_await std::move(showing);
  m_dialogOpen = false;
}

}  // namespace cashier

#include "moc_debts_screen.cpp"
