// The staff list a sale is put on: a search by name over the employees who
// may sign in, in the list's own order.

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QShowEvent>
#include <QStackedWidget>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/list_model_adapter.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/post_frame.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/core/widgets/dialog_panel.h"
#include "cashier/features/auth/providers/auth_providers.h"
#include "cashier/features/debt/presentation/debt_close_button.h"
#include "cashier/features/debt/presentation/debt_dialogs.h"
#include "cashier/features/debt/presentation/debt_labels.h"
#include "cashier/l10n/labels.h"
#include "cashier/l10n/locale_notifier.h"
#include "core/models/user.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/icons.h"
#include "ui_kit/ledger_tones.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/spinner.h"

namespace cashier {

namespace {

// Holds a row's finished texts, so painting needs no localization lookup. The defaulted comparison
// covers all three fields: a renamed employee, or one whose role text changed, gives an unequal
// row under the same id.
struct EmployeeRow {
  std::string id;
  QString name;
  QString role;
  bool operator==(const EmployeeRow&) const = default;
};

using EmployeeRowModel = ListModelAdapter<EmployeeRow>;

// Paints straight from the adapter's rows instead of asking the index for data roles. It keeps a
// reference to the model, so the model has to live as long as the view can paint.
class EmployeeRowDelegate : public QStyledItemDelegate {
 public:
  EmployeeRowDelegate(EmployeeRowModel& model, QWidget* context)
      : QStyledItemDelegate(context), m_model(model), m_context(context) {}

  // The scaled 60 must equal the row height that render() multiplies by the row count. If only one
  // of them changes, the list is capped too low or leaves a gap under its last row.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    return {option.rect.width(), qRound(scaledSize(m_context, 60))};
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    // The view's row number is used directly as a position in the adapter, which holds only while
    // no sorting or filtering proxy sits between them.
    const EmployeeRow& row = m_model.at(index.row());
    const auto tokens = ui_kit::AppColors::of(m_context);
    const auto s = [this](double n) { return qRound(scaledSize(m_context, n)); };
    // The view hands the same painter to one row after another, so the pen, brush, font and
    // antialiasing set here are undone by the restore at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect box = option.rect;
    if (option.state & QStyle::State_MouseOver) painter->fillRect(box, tokens.surfaceAlt);
    const QRect inner = box.adjusted(s(16), s(8), -s(16), -s(8));
    const int badge = s(40);
    // Centres the badge on the padded area. At scale 1 a row starting at 0 has an inner area from
    // 8 to 51, its centre is 29, and the circle starts at 29 - 20 = 9.
    const QRect circle(inner.left(), inner.center().y() - badge / 2, badge, badge);
    QColor fill = ui_kit::LedgerTones::owed();
    // An alpha of 28 out of 255 is about 11 percent, so the hover fill painted earlier still shows
    // through the circle, while the icon on it uses the same colour at full strength.
    fill.setAlpha(28);
    painter->setPen(Qt::NoPen);
    painter->setBrush(fill);
    painter->drawEllipse(circle);
    ui_kit::paintIcon(*painter, circle, ui_kit::Icon::badge, ui_kit::LedgerTones::owed(), s(20));
    const int left = circle.right() + s(12);
    // Takes the width left beside the badge. For a row 480 wide at scale 1 the circle ends at 55,
    // the text starts at 67 and the inner edge is 463, which leaves 396.
    const QRect text(left, inner.top(), inner.right() - left, inner.height());
    QFont font = option.font;
    font.setPixelSize(s(15));
    font.setWeight(QFont::DemiBold);
    painter->setFont(font);
    painter->setPen(tokens.textPrimary);
    // The name sits at the bottom of the upper half and the role at the top of the lower half, so
    // the two lines stay together whatever their font heights. Eliding measures with the size and
    // weight just set, so the cut matches what is drawn.
    painter->drawText(QRect(text.left(), text.top(), text.width(), text.height() / 2),
                      Qt::AlignLeft | Qt::AlignBottom,
                      QFontMetrics(font).elidedText(row.name, Qt::ElideRight, text.width()));
    font.setPixelSize(s(12));
    font.setWeight(QFont::Normal);
    painter->setFont(font);
    painter->setPen(tokens.textSecondary);
    painter->drawText(QRect(text.left(), text.center().y() + s(2), text.width(), text.height() / 2),
                      Qt::AlignLeft | Qt::AlignTop, row.role);
    // QRect::bottom() is the last pixel row inside the box, so the divider stays within its own
    // row and the next row does not paint over it.
    painter->fillRect(QRect(box.left() + s(16), box.bottom(), box.width() - s(32), 1),
                      tokens.divider);
    painter->restore();
  }

 private:
  EmployeeRowModel& m_model;
  QWidget* m_context;
};

// Keeps one page for each state of the employee request and lets render() choose among them. A
// click closes the dialog with the id and name as two strings, which showEmployeeDebtorDialog()
// turns back into a debtor.
class EmployeeDebtorDialog : public DialogPanel {
 public:
  // Builds every widget before the first render at the end, because render() dereferences the
  // search field, all the pages, the model and the list.
  EmployeeDebtorDialog(Consumer& consumer, QWidget* context)
      : DialogPanel(qRound(scaledSize(context, 480))), m_consumer(consumer) {
    setObjectName(QStringLiteral("employee-debtor-dialog"));
    const auto tokens = ui_kit::AppColors::of(context);
    const auto s = [context](double n) { return qRound(scaledSize(context, n)); };
    const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
    // Multiplying before dividing keeps the integer result close: a window 768 high gives 614,
    // while dividing first would give 608.
    if (context && context->window()) setMaximumHeight(context->window()->height() * 8 / 10);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, s(16), 0, s(16));
    column->setSpacing(s(10));
    auto* top = new QHBoxLayout;
    top->setContentsMargins(s(20), 0, s(12), 0);
    top->addWidget(
        new ui_kit::IconView(ui_kit::Icon::badge, s(24), ui_kit::LedgerTones::owed(), this));
    auto* title = new QLabel(l10n.text(debtTexts::kChooseEmployee), this);
    QFont titleFont = title->font();
    titleFont.setPixelSize(s(18));
    titleFont.setWeight(QFont::Bold);
    title->setFont(titleFont);
    top->addWidget(title, 1);
    auto* close = debtCloseButton(this, context, QStringLiteral("employee-debtor-close"));
    top->addWidget(close);
    column->addLayout(top);

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("employee-debtor-search"));
    m_search->setPlaceholderText(l10n.text(debtTexts::kSearchByName));
    m_search->setMinimumHeight(s(42));
    ui_kit::styleSearchField(m_search, s(10));
    // Typing only filters again the list the provider already holds; the handler asks for no
    // reload.
    connect(m_search, &QLineEdit::textChanged, this, [this] { redraw(); });
    auto* searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(s(20), 0, s(20), 0);
    searchRow->setSpacing(s(8));
    searchRow->addWidget(new ui_kit::IconView(ui_kit::Icon::search, s(22), tokens.textMuted, this));
    searchRow->addWidget(m_search, 1);
    column->addLayout(searchRow);

    m_body = new QStackedWidget(this);
    m_loading = new QWidget(m_body);
    auto* loadingColumn = new QVBoxLayout(m_loading);
    auto* spinner = new ui_kit::Spinner(s(3), m_loading);
    spinner->setObjectName(QStringLiteral("employee-debtor-loading"));
    spinner->setFixedSize(s(36), s(36));
    loadingColumn->addWidget(spinner, 0, Qt::AlignCenter);
    m_body->addWidget(m_loading);

    m_error = new QWidget(m_body);
    m_error->setObjectName(QStringLiteral("employee-debtor-error"));
    auto* errorColumn = new QVBoxLayout(m_error);
    auto* failed = new QLabel(l10n.text(debtTexts::kEmployeesFailed), m_error);
    failed->setAlignment(Qt::AlignCenter);
    failed->setWordWrap(true);
    errorColumn->addWidget(failed);
    auto* retry = new ui_kit::PosButton(
        {.label = l10n.text(debtTexts::kRetry),
         .onPressed = [this] { m_consumer.container().invalidate(employeesProvider); },
         .height = static_cast<qreal>(s(40)),
         .fontSize = static_cast<qreal>(s(14))},
        m_error);
    retry->setObjectName(QStringLiteral("employee-debtor-retry"));
    errorColumn->addWidget(retry, 0, Qt::AlignCenter);
    m_body->addWidget(m_error);

    m_empty = new QLabel(m_body);
    m_empty->setObjectName(QStringLiteral("employee-debtor-empty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setMinimumHeight(s(80));
    m_body->addWidget(m_empty);

    // The explicit reference return type matters: without it the lambda would return a copy of the
    // id. The roles expose the name and role text to readers of the model, while the delegate
    // bypasses them.
    m_model =
        new EmployeeRowModel([](const EmployeeRow& row) -> const std::string& { return row.id; },
                             [](const EmployeeRow& row, int role) {
                               if (role == Qt::DisplayRole) return QVariant(row.name);
                               if (role == Qt::UserRole) return QVariant(row.role);
                               return QVariant();
                             },
                             this);
    m_list = new QListView(m_body);
    m_list->setObjectName(QStringLiteral("employee-debtor-list"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new EmployeeRowDelegate(*m_model, this));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    // A click still emits clicked() without a selection, so one press chooses the employee and no
    // row stays highlighted.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Copies both strings out of the model before closing. Their order, id and then name, is what
    // showEmployeeDebtorDialog() reads back by position.
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) {
      const EmployeeRow& row = m_model->at(index.row());
      const QStringList chosen{QString::fromStdString(row.id), row.name};
      if (auto* navigator = Navigator::of(this)) navigator->pop(QVariant(chosen));
    });
    m_body->addWidget(m_list);
    column->addWidget(m_body, 1);
    // With a Maximum policy the stack takes no more height than its size hint, even though it was
    // added with a stretch.
    m_body->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    m_consumer.render([this] { render(); });
  }

 protected:
  // A widget can be shown more than once, so the flag limits this to the first time and a later
  // show does not move the focus back to the search.
  void showEvent(QShowEvent* event) override {
    DialogPanel::showEvent(event);
    if (m_focused) return;
    m_focused = true;
    addPostFrameCallback(this, [this] { m_search->setFocus(Qt::OtherFocusReason); });
  }

 private:
  // Goes through the consumer because render() calls watch(), which belongs inside its render
  // function.
  void redraw() {
    m_consumer.render([this] { render(); });
  }

  // Turns the request's state and the search text into one visible page. The loading and error
  // branches ignore the list pointer they are given, so either state replaces the rows with its
  // own page.
  void render() {
    const auto state = m_consumer.watch(employeesProvider);
    const AppLocalizations& l10n = *m_consumer.watch(appLocalizationsProvider);
    // The search text is normalised once here and then compared with each name.
    const QString key = debtSearchKey(m_search->text());
    state.when([&](const std::vector<core::User>*) { m_body->setCurrentWidget(m_loading); },
               [&](const std::vector<core::User>& employees) {
                 std::vector<EmployeeRow> rows;
                 for (const core::User& employee : employees) {
                   if (!debtorMatches(employee.name, key)) continue;
                   rows.push_back({employee.id, QString::fromStdString(employee.name),
                                   localized(l10n, employee.role)});
                 }
                 // The cap set next follows the number of matches: three rows at scale 1 give 3 *
                 // 60 + 2 = 182.
                 m_model->apply(rows);
                 // The list grows with its rows; the dialog's height bounds it and it scrolls.
                 m_list->setMaximumHeight(int(rows.size()) * qRound(scaledSize(this, 60)) + 2);
                 // The wording depends on the normalised key that did the filtering: an empty key
                 // means there is nobody to offer, any other means the search found no one.
                 if (rows.empty()) {
                   m_empty->setText(
                       l10n.text(key.isEmpty() ? debtTexts::kNoEmployees : debtTexts::kNotFound));
                   m_body->setCurrentWidget(m_empty);
                 } else {
                   m_body->setCurrentWidget(m_list);
                 }
               },
               [&](const std::exception_ptr&, const std::vector<core::User>*) {
                 m_body->setCurrentWidget(m_error);
               });
    // The page and the list's cap may both have changed, so the surrounding layout is told to ask
    // for the size again.
    updateGeometry();
  }

  Consumer& m_consumer;
  bool m_focused = false;
  // These widgets are created under the dialog or its pages, so Qt deletes them with it.
  QLineEdit* m_search = nullptr;
  QStackedWidget* m_body = nullptr;
  QWidget* m_loading = nullptr;
  QWidget* m_error = nullptr;
  QLabel* m_empty = nullptr;
  EmployeeRowModel* m_model = nullptr;
  QListView* m_list = nullptr;
};

}  // namespace

// Resolves to the chosen employee, or to nullopt when the dialog closes without a choice.
QCoro::Task<std::optional<DebtorRef>> showEmployeeDebtorDialog(QWidget* context,
                                                               ProviderContainer& container) {
  auto* dialog = makeConsumerWidget<EmployeeDebtorDialog>(container, context);
  DialogOptions options;
  options.name = QStringLiteral("employee-debtor");
  auto showing = showDialog(context, dialog, std::move(options));
  const RouteResult result = co_await std::move(showing);
  if (!result) co_return std::nullopt;
  // A QVariant that cannot be converted becomes an empty list, so the size check also turns down a
  // result of another kind before the elements are read.
  const QStringList chosen = result->toStringList();
  if (chosen.size() != 2) co_return std::nullopt;
  DebtorRef picked;
  picked.id = chosen[0].toStdString();
  picked.name = chosen[1].toStdString();
  picked.type = core::DebtorType::employee;
  co_return picked;
}

}  // namespace cashier
