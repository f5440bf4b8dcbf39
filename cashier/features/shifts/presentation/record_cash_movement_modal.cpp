/*
 * Asks for a movement type, an amount and a note, and records them against one cash session. The
 * type area is rebuilt from the provider's loading, data or error state, while the chosen type is
 * kept in the dialog so that a rebuild can select it again. submit() checks the type, then the
 * amount, locks the controls it manages during the write and closes the dialog with true on
 * success. showRecordCashMovementModal() turns that answer into true or an empty optional for its
 * caller.
 */
#include "cashier/features/shifts/presentation/record_cash_movement_modal.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <utility>

#include <QComboBox>
#include <QLabel>
#include <QLayoutItem>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/features/shifts/providers/cash_movement_providers.h"
#include "cashier/l10n/shifts/cash_movement_texts.h"
#include "core/utils/uuid.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/spinner.h"

namespace cashier {

namespace texts = cashMovementTexts;

namespace {

// Unscaled; the constructor passes it through scaledSize().
constexpr int kWidth = 380;

QString uz(const char* text) {
  return QString::fromUtf8(text);
}

// Neutral until a type is chosen. After that, a deposit gets its own title and any other operation
// reads as a withdrawal.
QString titleOf(const std::optional<core::CashMovementType>& type) {
  if (!type) return uz(texts::kModalTitle);
  return uz(type->operation == core::CashMovementOperation::deposit ? texts::kDeposit
                                                                    : texts::kWithdrawal);
}

// takeAt() hands over the item, and a layout item does not own its widget, so both are deleted.
// The widgets die at once: pointers to them must be reset by the caller.
void clearLayout(QVBoxLayout* layout) {
  while (QLayoutItem* item = layout->takeAt(0)) {
    delete item->widget();
    delete item;
  }
}

}  // namespace

// Returns 0 for whatever is not an amount, so callers need a single test. Whitespace is dropped
// first: "12 500" is read as 12500. A leading minus is accepted here, which is why submit() tests
// for a positive value.
double readCashMovementAmount(const QString& text) {
  QString compact = text;
  compact.remove(QRegularExpression(QStringLiteral("\\s")));
  const std::string bytes = compact.toStdString();
  if (bytes.empty()) return 0;
  double value = 0;
  const char* end = bytes.data() + bytes.size();
  // from_chars ignores the locale, so the point is the decimal sign everywhere. It stops at the
  // first character that does not fit: "1.2.3" yields 1.2 with ".3" left over, and the comparison
  // with the end makes that 0.
  const auto [stop, error] = std::from_chars(bytes.data(), end, value);
  // A text of hundreds of digits is out of range: no amount either.
  if (error != std::errc() || stop != end || !std::isfinite(value)) return 0;
  return value;
}

// The movement id is made once per dialog, not per press, so a retry after a failed write carries
// the same id as the first attempt.
RecordCashMovementModal::RecordCashMovementModal(Consumer& consumer, std::string sessionId,
                                                 QWidget* parent)
    : DialogPanel(qRound(scaledSize(parent, kWidth)), parent),
      m_consumer(consumer),
      m_sessionId(std::move(sessionId)),
      m_movementId(core::newUuidV4()) {
  setObjectName(QStringLiteral("record-cash-movement-modal"));
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
  const auto s = [parent](qreal v) { return qRound(scaledSize(parent, v)); };

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(s(20), s(18), s(20), s(16));
  column->setSpacing(s(12));

  m_title = ui_kit::styledLabel(titleOf(m_chosen), s(19), QFont::Bold, colors.textPrimary);
  m_title->setObjectName(QStringLiteral("cash_movement_modal_title"));
  column->addWidget(m_title);

  // Left empty here; showTypes() fills and refills it without disturbing the fields below.
  m_typeArea = new QVBoxLayout;
  m_typeArea->setSpacing(s(4));
  column->addLayout(m_typeArea);

  // Appends a caption and its input to the column, so the order of the calls is the order on
  // screen.
  const auto field = [&](const char* label, const char* key, const char* hint) {
    column->addWidget(ui_kit::styledLabel(uz(label), s(13), QFont::Medium, colors.textSecondary));
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromUtf8(key));
    edit->setMinimumHeight(s(40));
    if (hint != nullptr) edit->setPlaceholderText(uz(hint));
    column->addWidget(edit);
    return edit;
  };
  m_amount = field(texts::kAmount, "cash_movement_amount", nullptr);
  // Filters single characters only. An empty text or "1.2.3" still passes, so the final word lies
  // with readCashMovementAmount().
  m_amount->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), m_amount));
  m_amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  m_note = field(texts::kNote, "cash_movement_note", texts::kNoteHint);

  m_error = ui_kit::styledLabel(QString(), s(13), QFont::Normal, colors.danger);
  m_error->setObjectName(QStringLiteral("cash_movement_modal_error"));
  m_error->setWordWrap(true);
  m_error->hide();
  column->addWidget(m_error);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(s(10));
  buttons->addStretch();
  m_cancel = new ui_kit::PosButton({.label = uz(texts::kCancel), .outlined = true});
  m_cancel->setObjectName(QStringLiteral("cash_movement_cancel"));
  m_submit = new ui_kit::PosButton({.label = uz(texts::kSave)});
  m_submit->setObjectName(QStringLiteral("cash_movement_submit"));
  buttons->addWidget(m_cancel);
  buttons->addWidget(m_submit);
  column->addLayout(buttons);
  // The buttons were created without press handlers and get them here.
  refreshButtons();

  consumer.render([this] { showTypes(); });
}

// Focus is moved on the first show only, so a later one does not pull the cursor out of the note.
void RecordCashMovementModal::showEvent(QShowEvent* event) {
  DialogPanel::showEvent(event);
  if (m_focused) return;
  m_focused = true;
  // Once shown: the navigator leaves the focus where it was when a dialog opens.
  QMetaObject::invokeMethod(
      this, [this] { m_amount->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
}

// Runs again when the watched types change. It replaces only the type area, so an amount or note
// already typed survives.
void RecordCashMovementModal::showTypes() {
  const auto types = m_consumer.watch(cashMovementTypesProvider);
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
  const auto s = [this](qreal v) { return qRound(scaledSize(parentWidget(), v)); };
  clearLayout(m_typeArea);
  // clearLayout() has just deleted the picker, and setBusy() relies on null meaning that none is
  // shown.
  m_picker = nullptr;
  types.when(
      [&](const std::vector<core::CashMovementType>*) {
        auto* spinner = new ui_kit::Spinner(2.5);
        spinner->setObjectName(QStringLiteral("cash_movement_types_loading"));
        spinner->setFixedSize(s(28), s(28));
        m_typeArea->addWidget(spinner, 0, Qt::AlignHCenter);
      },
      [&](const std::vector<core::CashMovementType>& listed) {
        // Kept in the same order as the picker's rows, because choose() uses the row number as an
        // index into this list.
        m_types = listed;
        if (listed.empty()) {
          auto* empty =
              ui_kit::styledLabel(uz(texts::kTypesEmpty), s(13), QFont::Normal, colors.textMuted);
          empty->setObjectName(QStringLiteral("cash_movement_types_empty"));
          empty->setWordWrap(true);
          m_typeArea->addWidget(empty);
          return;
        }
        m_typeArea->addWidget(
            ui_kit::styledLabel(uz(texts::kType), s(13), QFont::Medium, colors.textSecondary));
        m_picker = new QComboBox;
        m_picker->setObjectName(QStringLiteral("cash_movement_type_picker"));
        m_picker->setMinimumHeight(s(40));
        m_picker->setPlaceholderText(uz(texts::kType));
        // With -1 no row is selected and the placeholder shows. If the chosen type is the second
        // of three listed, the loop gives 1 and the rebuilt picker shows it again.
        int chosen = -1;
        for (size_t i = 0; i < listed.size(); ++i) {
          m_picker->addItem(QString::fromStdString(listed[i].name));
          if (m_chosen && m_chosen->id == listed[i].id) chosen = static_cast<int>(i);
        }
        m_picker->setCurrentIndex(chosen);
        // A rebuild can fall in the middle of a write, and the new picker must then start out
        // locked.
        m_picker->setEnabled(!m_busy);
        // Connected after the rows and the selection are set, so that filling the picker does not
        // call choose().
        connect(m_picker, &QComboBox::currentIndexChanged, this, &RecordCashMovementModal::choose);
        m_typeArea->addWidget(m_picker);
      },
      [&](const std::exception_ptr&, const std::vector<core::CashMovementType>*) {
        // This error type brings its own text, which is shown with a fixed tail; other errors get
        // a general message.
        const auto* unavailable = types.errorAs<CashMovementTypesUnavailable>();
        const QString text = unavailable != nullptr ? QString::fromUtf8(unavailable->what()) +
                                                          uz(texts::kTypesUnavailableTail)
                                                    : uz(texts::kTypesFailed);
        auto* error = ui_kit::styledLabel(text, s(13), QFont::Normal, colors.danger);
        error->setObjectName(QStringLiteral("cash_movement_types_error"));
        error->setWordWrap(true);
        m_typeArea->addWidget(error);
      });
}

// The combo box reports -1 when its selection is cleared. The range check ignores that and keeps
// the earlier choice.
void RecordCashMovementModal::choose(int index) {
  if (index < 0 || index >= static_cast<int>(m_types.size())) return;
  m_chosen = m_types[static_cast<size_t>(index)];
  m_title->setText(titleOf(m_chosen));
}

// The picker is absent while types load, after an error and for an empty list, hence the null
// test.
void RecordCashMovementModal::setBusy(bool busy) {
  m_busy = busy;
  if (m_picker != nullptr) m_picker->setEnabled(!busy);
  refreshButtons();
}

// An empty text hides the label, so it takes no room in the column.
void RecordCashMovementModal::setError(const QString& text) {
  m_error->setText(text);
  m_error->setVisible(!text.isEmpty());
}

// Derives both buttons from m_busy by copying their options, changing them and setting them back.
// Call it after each change of the flag.
void RecordCashMovementModal::refreshButtons() {
  const qreal height = scaledSize(parentWidget(), 44);
  const qreal font = scaledSize(parentWidget(), 15);
  ui_kit::PosButton::Options cancel = m_cancel->options();
  cancel.onPressed = m_busy ? std::function<void()>() : [this] {
    if (auto* navigator = Navigator::of(this)) navigator->pop();
  };
  cancel.height = height;
  cancel.fontSize = font;
  m_cancel->setOptions(std::move(cancel));
  ui_kit::PosButton::Options save = m_submit->options();
  // While busy, Save has no handler and no label and shows its loading state; the minimum width
  // stops it from shrinking around the empty label.
  save.onPressed = m_busy ? std::function<void()>() : [this] { spawn(submit()); };
  save.loading = m_busy;
  save.label = m_busy ? QString() : uz(texts::kSave);
  save.minWidth = scaledSize(parentWidget(), 110);
  save.height = height;
  save.fontSize = font;
  m_submit->setOptions(std::move(save));
}

// Checks come before the lock, so a rejected input leaves the dialog usable. With neither type nor
// amount given, only the message about the type appears.
QCoro::Task<> RecordCashMovementModal::submit() {
  if (m_busy) co_return;
  if (!m_chosen) {
    setError(uz(texts::kChooseType));
    co_return;
  }
  const double amount = readCashMovementAmount(m_amount->text());
  // Catches unreadable text too, since that is read as 0.
  if (!(amount > 0)) {
    setError(uz(texts::kEnterAmount));
    co_return;
  }
  // Set before the write is awaited, so a second press meanwhile ends at the first line of this
  // method.
  setBusy(true);
  setError(QString());
  const std::shared_ptr<const CashMovementWriter> writer =
      m_consumer.read(cashMovementWriterProvider);
  auto recording =
      writer->record(m_sessionId, m_movementId, m_note->text().toStdString(), *m_chosen, amount);
  const Result<core::CashMovement> recorded = co_await recording;
  // The inputs are left as they were, so the user can correct them or press Save again.
  if (!recorded) {
    setBusy(false);
    setError(QString::fromStdString(recorded.failure().message()));
    co_return;
  }
  // The true value marks a saved movement; Cancel pops without one.
  if (auto* navigator = Navigator::of(this)) navigator->pop(QVariant(true));
}

// Resolves once the dialog is closed. The result is true after a save and empty otherwise, never
// false, so callers need only test whether it holds a value.
QCoro::Task<std::optional<bool>> showRecordCashMovementModal(QWidget* context,
                                                             ProviderContainer& container,
                                                             std::string sessionId) {
  auto* modal =
      makeConsumerWidget<RecordCashMovementModal>(container, std::move(sessionId), context);
  const DialogOptions options{.barrierDismissible = true,
                              .name = QStringLiteral("recordCashMovement")};
  auto shown = showDialog(context, modal, options);
  const RouteResult answer = co_await std::move(shown);
  if (answer && answer->toBool()) co_return std::optional<bool>(true);
  co_return std::nullopt;
}

}  // namespace cashier

#include "moc_record_cash_movement_modal.cpp"
