/*
 * Lists the active sessions as cards and lets a manager force-close one of them. The first show
 * starts load(), which puts each state of the request into m_sessions and passes it to present();
 * that picks the loading, error, empty or list page of one stack. For a list, showRows() updates
 * the model and then places a card widget on each row, while the delegate only supplies row
 * heights. A card's button leads to forceClose(), which opens the dialog and loads the list again
 * after a confirmed close. The model has to be updated before the cards, since they are found and
 * filled by model row.
 */
#include "cashier/features/shifts/presentation/manage_sessions_screen.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/core/widgets/page_app_bar.h"
#include "cashier/features/shifts/presentation/force_close_session_dialog.h"
#include "cashier/features/shifts/providers/shift_providers.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/shifts/shift_texts.h"
#include "core/utils/money.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/flow_layout.h"
#include "ui_kit/icons.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/spinner.h"

namespace cashier {

namespace texts = shiftTexts;

namespace {

using Sessions = std::vector<core::Shift>;

QString text(const std::string& utf8) {
  return QString::fromStdString(utf8);
}

// The failure of `result` as the error of a state.
std::exception_ptr asError(const Result<Sessions>& result) {
  // The failure can only be thrown, so it is raised and caught at once to obtain an exception
  // pointer with its original type. The result has to hold a failure; load() calls this only in
  // that case.
  try {
    result.failure().raise();
  } catch (...) {
    return std::current_exception();
  }
  return nullptr;
}

// `content` across the page's width, in the middle of its height.
QWidget* centred(QWidget* content, int margin) {
  // Equal stretches above and below keep the content in the middle at any height. The page takes
  // the content as its child and is itself returned without a parent.
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(margin, 0, margin, 0);
  column->addStretch();
  column->addWidget(content);
  column->addStretch();
  return page;
}

// One session as a card: its four figures, wrapping as the width allows,
// and at its end the button that force-closes it.
class SessionCard final : public QWidget {
 public:
  // Scale and colours come from the context, because the card has no parent until the list takes
  // it. The texts of the figures stay empty until fill().
  SessionCard(const AppLocalizations& l10n, std::function<void()> onForceClose, QWidget* context) {
    const auto s = [context](qreal v) { return qRound(scaledSize(context, v)); };
    const ui_kit::AppColorTokens colors = ui_kit::AppColors::of(context);
    m_radius = s(12);
    m_gap = s(8);
    m_row = new QHBoxLayout(this);
    // The bottom margin includes the gap to the next card: the space between rows is part of the
    // card widget and is left unpainted by paintEvent().
    m_row->setContentsMargins(s(16), s(12), s(12), s(12) + m_gap);
    m_row->setSpacing(s(12));
    auto* pairs = new ui_kit::FlowLayout(s(24), s(8));
    pairs->setLeftAligned(true);
    // Builds one captioned figure and returns its value label for fill() to write to. All value
    // labels share one object name, so the surrounding box with its key tells them apart.
    const auto pair = [&](const char* key, const LocalizedText& label) {
      auto* box = new QWidget;
      box->setObjectName(QString::fromUtf8(key));
      auto* lines = new QVBoxLayout(box);
      lines->setContentsMargins(0, 0, 0, 0);
      lines->setSpacing(s(2));
      lines->addWidget(
          ui_kit::styledLabel(l10n.text(label), s(12), QFont::Medium, colors.textSecondary));
      auto* value = ui_kit::styledLabel(QString(), s(15), QFont::DemiBold, colors.textPrimary);
      value->setObjectName(QStringLiteral("value"));
      lines->addWidget(value);
      pairs->addWidget(box);
      return value;
    };
    m_cashier = pair("cashier", texts::kCashier);
    m_terminal = pair("terminal", texts::kTerminal);
    m_revenue = pair("revenue", texts::kRevenue);
    m_expected = pair("expected", texts::kExpectedCash);
    m_row->addLayout(pairs, 1);
    m_button = new ui_kit::PosButton({.label = l10n.text(texts::kForceClose),
                                      .onPressed = std::move(onForceClose),
                                      .icon = ui_kit::Icon::lockOpen,
                                      .color = colors.danger,
                                      .height = scaledSize(context, 44),
                                      .outlined = true,
                                      .fontSize = scaledSize(context, 14)});
    m_row->addWidget(m_button, 0, Qt::AlignVCenter);
  }

  // Runs for new and reused cards alike, so everything that depends on the session or its position
  // is set here. The button is named by position and the card by session id; after a reload the
  // same card may carry another button name.
  void fill(const core::Shift& session, int position, bool last) {
    setObjectName(QStringLiteral("session_row_") + text(session.id));
    m_button->setObjectName(QStringLiteral("force_close_btn_") + QString::number(position));
    m_cashier->setText(text(session.userName));
    m_terminal->setText(text(session.deviceId));
    m_revenue->setText(text(core::NumExt::currency(session.netRevenue)));
    m_expected->setText(text(core::NumExt::currency(session.expectedCash.value_or(0))));
    QMargins margins = m_row->contentsMargins();
    // The bottom is derived from the top margin and not from its old value, so repeated calls do
    // not add up. With a top of 12 and a gap of 8 it is 20, and 12 on the last card, which has no
    // gap below.
    margins.setBottom(margins.top() + (last ? 0 : m_gap));
    m_row->setContentsMargins(margins);
    m_last = last;
  }

  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  // The figures wrap onto more lines as the width shrinks, so the height has to be asked of the
  // layout for a given width. SessionDelegate uses this as the row height.
  [[nodiscard]] int heightForWidth(int width) const override {
    return layout()->totalHeightForWidth(width);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ui_kit::AppColorTokens colors = ui_kit::AppColors::of(this);
    // Half a pixel of inset keeps the one-pixel border inside the widget and sharp. The gap is
    // left out at the bottom: a card 100 high with a gap of 8 is painted from 0.5 to 91.5, the
    // last one down to 99.5.
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5 - (m_last ? 0 : m_gap));
    QPainterPath shape;
    shape.addRoundedRect(card, m_radius, m_radius);
    painter.fillPath(shape, colors.surface);
    painter.setPen(colors.border);
    painter.drawPath(shape);
  }

 private:
  QHBoxLayout* m_row;
  QLabel* m_cashier;
  QLabel* m_terminal;
  QLabel* m_revenue;
  QLabel* m_expected;
  ui_kit::PosButton* m_button;
  int m_radius = 12;
  int m_gap = 8;
  bool m_last = false;
};

// Rows as tall as their cards at the list's width.
class SessionDelegate final : public QStyledItemDelegate {
 public:
  // A view does not take ownership of its delegate, so the list is also passed as the parent that
  // deletes it.
  explicit SessionDelegate(QListView* list) : QStyledItemDelegate(list), m_list(list) {}

  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
    const int width = m_list->viewport()->width();
    // The height comes from the card on the row. Before showRows() has placed one, the scaled 96
    // serves as an estimate, which the layout pass at the end of showRows() replaces.
    if (QWidget* card = m_list->indexWidget(index)) return {width, card->heightForWidth(width)};
    return {width, qRound(scaledSize(m_list, 96))};
  }
  // Left empty on purpose: the card draws the row, and the default painting would put the model's
  // display text behind it, visible in the unpainted gap.
  void paint(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const override {}

 private:
  QListView* m_list;
};

}  // namespace

// The pages must exist before present() can choose one, so build() comes first. No request starts
// here; that waits for showEvent().
ManageSessionsScreen::ManageSessionsScreen(Consumer& consumer, QString managerName, QWidget* parent)
    : QWidget(parent), m_consumer(consumer), m_managerName(std::move(managerName)) {
  setObjectName(QStringLiteral("ManageSessionsScreen"));
  build();
  present(m_sessions);
}

// Creates all pages once; later state changes only switch between them. They are selected by
// pointer, so their order in the stack does not matter.
void ManageSessionsScreen::build() {
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  const ui_kit::AppColorTokens colors = ui_kit::AppColors::of(this);
  const auto s = [this](qreal v) { return qRound(scaledSize(this, v)); };
  m_body = buildPageWithAppBar(this, l10n.text(texts::kSessionsTitle), QStringLiteral("sessions"));

  auto* spinner = new ui_kit::Spinner(3.0);
  spinner->setFixedSize(s(40), s(40));
  auto* spinnerRow = new QWidget;
  (new QHBoxLayout(spinnerRow))->addWidget(spinner, 0, Qt::AlignHCenter);
  m_loading = centred(spinnerRow, s(24));
  m_loading->setObjectName(QStringLiteral("sessions_loading"));
  m_body->addWidget(m_loading);

  auto* failed = new QWidget;
  auto* failedColumn = new QVBoxLayout(failed);
  failedColumn->setSpacing(s(12));
  auto* failedText =
      ui_kit::styledLabel(l10n.text(texts::kSessionsFailed), s(15), QFont::Normal, colors.danger);
  failedText->setObjectName(QStringLiteral("sessions_error_text"));
  failedText->setAlignment(Qt::AlignCenter);
  failedText->setWordWrap(true);
  failedColumn->addWidget(failedText);
  // Retry runs the same load() as the first show, so it passes through the loading page again.
  auto* retry = new ui_kit::PosButton({.label = l10n.text(texts::kRetry),
                                       .onPressed = [this] { spawn(load()); },
                                       .icon = ui_kit::Icon::refresh,
                                       .height = scaledSize(this, 44),
                                       .fontSize = scaledSize(this, 15)});
  retry->setObjectName(QStringLiteral("sessions_retry"));
  failedColumn->addWidget(retry, 0, Qt::AlignHCenter);
  m_error = centred(failed, s(24));
  m_error->setObjectName(QStringLiteral("sessions_error"));
  m_body->addWidget(m_error);

  auto* emptyText = ui_kit::styledLabel(l10n.text(texts::kNoSessions), s(15), QFont::Normal,
                                        colors.textSecondary);
  emptyText->setAlignment(Qt::AlignCenter);
  emptyText->setWordWrap(true);
  m_empty = centred(emptyText, s(24));
  m_empty->setObjectName(QStringLiteral("sessions_empty"));
  m_body->addWidget(m_empty);

  auto* listPage = new QWidget;
  auto* listColumn = new QVBoxLayout(listPage);
  listColumn->setContentsMargins(s(16), s(16), s(16), s(16));
  m_list = new QListView;
  m_list->setObjectName(QStringLiteral("sessions_list"));
  m_list->setFrameShape(QFrame::NoFrame);
  m_list->setSelectionMode(QAbstractItemView::NoSelection);
  m_list->setFocusPolicy(Qt::NoFocus);
  m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  // Lays the rows out again when the list is resized; the delegate then answers with card heights
  // for the new width.
  m_list->setResizeMode(QListView::Adjust);
  m_list->viewport()->setAutoFillBackground(false);
  // Rows are identified by session id. The return type of the first function is written out
  // because a lambda would otherwise return a copy of the string. The list is the parent of the
  // model and deletes it.
  m_model = new ListModelAdapter<core::Shift>(
      [](const core::Shift& session) -> const std::string& { return session.id; },
      [](const core::Shift& session, int role) -> QVariant {
        return role == Qt::DisplayRole ? QVariant(text(session.userName)) : QVariant();
      },
      m_list);
  m_list->setModel(m_model);
  m_list->setItemDelegate(new SessionDelegate(m_list));
  listColumn->addWidget(m_list);
  m_body->addWidget(listPage);
}

// Show events also arrive when the screen becomes visible again, so the flag limits this to one
// automatic load. Later loads come from the retry button or a completed force-close.
void ManageSessionsScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (m_loadedOnce) return;
  m_loadedOnce = true;
  spawn(load());
}

// The stack changes only through this call, so each assignment to m_sessions has to be followed by
// it. The error page shows a fixed text; the exception itself is ignored here, as are the lists
// offered along with the loading and error states.
void ManageSessionsScreen::present(const AsyncValue<Sessions>& sessions) {
  sessions.when(
      [this](const Sessions*) { m_body->setCurrentWidget(m_loading); },
      [this](const Sessions& listed) { showRows(listed); },
      [this](const std::exception_ptr&, const Sessions*) { m_body->setCurrentWidget(m_error); });
}

void ManageSessionsScreen::showRows(const Sessions& sessions) {
  m_model->apply(sessions);
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  const int count = m_model->rowCount();
  for (int row = 0; row < count; ++row) {
    const QModelIndex index = m_model->index(row);
    // This method is the only place that sets index widgets on the list, and it sets nothing but
    // session cards, which is what makes the cast valid.
    auto* card = static_cast<SessionCard*>(m_list->indexWidget(index));
    if (card == nullptr) {
      // The handler keeps the id and not the row, because a card can outlive a reload in which its
      // row moves. A card built for row 2 whose upper neighbour has gone finds its session at row
      // 1 when pressed; if the session is no longer listed, the press does nothing.
      const std::string id = m_model->at(row).id;
      card = new SessionCard(
          l10n,
          [this, id] {
            const auto& rows = m_model->items();
            const auto found = std::find_if(rows.begin(), rows.end(),
                                            [&id](const core::Shift& s) { return s.id == id; });
            if (found != rows.end()) spawn(forceClose(static_cast<int>(found - rows.begin())));
          },
          this);
      // The list takes ownership of the card.
      m_list->setIndexWidget(index, card);
    }
    // Reused cards are filled too, since figures, position and being last may all have changed.
    // With three sessions, row 2 is the last one because 2 + 1 equals the count.
    card->fill(m_model->at(row), row, row + 1 == count);
  }
  // New cards had no height to report while the model was being updated, so the rows are measured
  // again now that every row has one.
  m_list->doItemsLayout();
  // The stack holds the page around the list and not the list itself, so its parent is the widget
  // to select.
  m_body->setCurrentWidget(count == 0 ? m_empty : m_list->parentWidget());
}

// Each outcome, including a missing repository, ends as a state in m_sessions that is then
// presented; nothing is thrown to the caller. The local shared pointer keeps the repository alive
// during the wait.
QCoro::Task<> ManageSessionsScreen::load() {
  const std::shared_ptr<ShiftRepository> repository = m_consumer.read(shiftRepositoryProvider);
  if (!repository) {
    m_sessions = m_sessions.failed(std::make_exception_ptr(std::runtime_error(
        m_consumer.read(appLocalizationsProvider)->text(texts::kNotReady).toStdString())));
    present(m_sessions);
    co_return;
  }
  ++m_loads;
  // Presented before the request starts, so the screen reflects the refresh while the answer is
  // pending.
  m_sessions = m_sessions.refreshing();
  present(m_sessions);
  auto listing = repository->listActiveSessions();
  const Result<Sessions> listed = co_await listing;
  m_sessions =
      listed ? AsyncValue<Sessions>::data(listed.value()) : m_sessions.failed(asError(listed));
  present(m_sessions);
}

// The range check covers a row that no longer exists. The session is handed to the dialog before
// the wait, and the row is not used afterwards, since the list may have changed by then.
QCoro::Task<> ManageSessionsScreen::forceClose(int row) {
  if (row < 0 || row >= m_model->rowCount()) co_return;
  auto asking = showForceCloseSessionDialog(this, m_consumer.container(), m_model->at(row),
                                            m_managerName, true);
  const std::optional<bool> closed = co_await std::move(asking);
  // A cancelled dialog gives no value and leaves the list as it is. After a confirmed close the
  // list is fetched again instead of removing the row locally, so it shows what the repository now
  // reports.
  if (closed.value_or(false)) {
    auto again = load();
    co_await std::move(again);
  }
}

}  // namespace cashier

#include "moc_manage_sessions_screen.cpp"
