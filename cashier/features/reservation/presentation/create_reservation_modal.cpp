/*
 * Builds the form for a new reservation and keeps its widgets in step with the form's state. The
 * constructor lays out the fixed widgets once, then rebuild() runs render(), which renews the
 * table picker and calls refreshState(). That method writes the state into the buttons and texts
 * and decides what can be pressed, so code that changes the state has to call it again. Date, time
 * and save run as coroutines started by their buttons. The form ends through close(), with a
 * reservation or with nothing.
 */
#include "cashier/features/reservation/presentation/create_reservation_modal.h"

#include <algorithm>
#include <limits>
#include <utility>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QValidator>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/fitted_scroll_area.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/core/widgets/system_bar_dialog_metrics.h"
#include "cashier/core/widgets/uz_phone_input_formatter.h"
#include "cashier/features/reservation/presentation/reservation_parts.h"
#include "cashier/features/reservation/presentation/reservation_status.h"
#include "cashier/l10n/common/common_texts.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/reservation/reservation_texts.h"
#include "core/constants/app_constants.h"
#include "core/utils/money.h"
#include "core/utils/phone.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/button_tones.h"
#include "ui_kit/money_input_formatter.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/reservation_tones.h"

namespace cashier {

namespace {

namespace texts = reservationTexts;
using ui_kit::StatusTones;

// Both limits count as allowed values; the stepper buttons and setGuests() keep to the same pair.
constexpr int kMinGuests = 1;
constexpr int kMaxGuests = 50;
// Compared with the window's width directly, without scaling, unlike the sizes passed through
// scaledSize().
constexpr int kStackedWidth = 400;

QString fromStd(const std::string& text) {
  return QString::fromStdString(text);
}

QString utf8(const char* text) {
  return QString::fromUtf8(text);
}

// Each word begins with a capital as it is typed or pasted.
class WordCapitals final : public QValidator {
 public:
  using QValidator::QValidator;

  State validate(QString& input, int&) const override {
    // Changes the input in place and accepts it, so typing is never refused. Only the first letter
    // of a word is touched: "window seat" becomes "Window Seat", and capitals further in stay. One
    // character replaces one character, so the cursor position stays valid.
    for (qsizetype i = 0; i < input.size(); ++i) {
      if (i == 0 || input[i - 1].isSpace()) input[i] = input[i].toUpper();
    }
    return Acceptable;
  }
};

// A field's small caption above it, or a section's.
QLabel* caption(QWidget* context, const QString& text, bool section) {
  const auto colors = ui_kit::AppColors::of(context);
  return ui_kit::styledLabel(text, qRound(scaledSize(context, section ? 13 : 12)),
                             section ? QFont::Bold : QFont::Medium,
                             section ? colors.textSecondary : colors.textMuted);
}

// Starts hidden, and a hidden widget takes no room in a layout, so the form has no gap under a
// field without an error.
QLabel* fieldError(QWidget* context, const QString& key) {
  auto* label = ui_kit::styledLabel({}, qRound(scaledSize(context, 12)), QFont::Normal,
                                    StatusTones::actionRed());
  label->setObjectName(key);
  label->setWordWrap(true);
  label->hide();
  return label;
}

// The presence of a value decides, not its text: no value clears and hides the label, while an
// empty text would still show it.
void showFieldError(QLabel* label, const std::optional<QString>& error) {
  label->setText(error.value_or(QString()));
  label->setVisible(error.has_value());
}

// The layout makes the field and its error children of the new box, which has no parent itself
// until the caller adds it to a layout.
QWidget* labelled(QWidget* context, const QString& label, QWidget* field, QLabel* error = nullptr) {
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(qRound(scaledSize(context, 4)));
  column->addWidget(caption(context, label, false));
  column->addWidget(field);
  if (error != nullptr) column->addWidget(error);
  return box;
}

}  // namespace

// The consumer is kept by reference and must outlive the form. `context` is the first parent and
// also the widget that scale, colours and window are read from; it is kept in its own member
// because the form may later be moved under another parent.
CreateReservationModal::CreateReservationModal(Consumer& consumer, core::DateTime initialDate,
                                               bool asSheet, QWidget* context)
    : QFrame(context),
      m_consumer(consumer),
      m_context(context),
      m_asSheet(asSheet),
      m_date(std::move(initialDate)) {
  setObjectName(QStringLiteral("create-reservation"));
  // A sheet does not take the dialog role, and its top margin below is smaller, 4 where a dialog
  // has 20.
  if (!m_asSheet) ui_kit::setThemeRole(this, ui_kit::ThemeRole::dialog);
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  const auto s = [context](double n) { return qRound(scaledSize(context, n)); };
  const ui_kit::AppColorTokens colors = ui_kit::AppColors::of(context);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(s(20), m_asSheet ? s(4) : s(20), s(20), s(16));
  column->setSpacing(s(12));

  // Header.
  auto* header = new QHBoxLayout;
  header->setSpacing(s(12));
  header->addWidget(new ui_kit::IconView(ui_kit::Icon::event, s(28), StatusTones::actionGreen()));
  auto* titles = new QVBoxLayout;
  titles->setSpacing(s(2));
  titles->addWidget(
      ui_kit::styledLabel(l10n.text(texts::kFormTitle), s(18), QFont::Bold, colors.textPrimary));
  titles->addWidget(
      ui_kit::styledLabel(utf8(texts::kFormSubtitle), s(13), QFont::Normal, colors.textSecondary));
  // The stretch gives the titles all spare width, which holds the close button at the right edge.
  header->addLayout(titles, 1);
  m_closeButton = new ui_kit::PosButton({.onPressed = [this] { close(std::nullopt); },
                                         .icon = ui_kit::Icon::close,
                                         .color = ui_kit::ButtonTones::flat(),
                                         .foregroundColor = colors.textSecondary,
                                         .height = static_cast<qreal>(s(40))});
  m_closeButton->setObjectName(QStringLiteral("reservation-form-close"));
  m_closeButton->setToolTip(l10n.text(commonTexts::kCancelShort));
  header->addWidget(m_closeButton, 0, Qt::AlignTop);
  column->addLayout(header);

  auto* body = new QWidget;
  auto* sections = new QVBoxLayout(body);
  sections->setContentsMargins(0, 0, 0, 0);
  sections->setSpacing(s(10));
  const auto section = [&](const char* label) {
    sections->addSpacing(s(4));
    sections->addWidget(caption(context, utf8(label), true));
  };

  // Who.
  section(texts::kSectionCustomer);
  m_name = new QLineEdit;
  m_name->setObjectName(QStringLiteral("reservation-form-name"));
  // setValidator() does not take ownership, so the field is made the validator's parent and
  // deletes it.
  m_name->setValidator(new WordCapitals(m_name));
  m_nameError = fieldError(context, QStringLiteral("reservation-form-name-error"));
  sections->addWidget(labelled(context, l10n.text(texts::kName), m_name, m_nameError));
  auto* phoneRow = new QWidget;
  auto* phoneLine = new QHBoxLayout(phoneRow);
  phoneLine->setContentsMargins(0, 0, 0, 0);
  phoneLine->setSpacing(s(6));
  phoneLine->addWidget(
      ui_kit::styledLabel(utf8(texts::kPhonePrefix), s(15), QFont::DemiBold, colors.textPrimary));
  m_phone = new QLineEdit;
  m_phone->setObjectName(QStringLiteral("reservation-form-phone"));
  m_phone->setPlaceholderText(utf8(texts::kPhoneHint));
  m_phone->setValidator(new UzPhoneInputFormatter(m_phone));
  // Only a hint to an on-screen keyboard; what the field takes in is decided by the validator.
  m_phone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  phoneLine->addWidget(m_phone, 1);
  m_phoneError = fieldError(context, QStringLiteral("reservation-form-phone-error"));
  sections->addWidget(labelled(context, l10n.text(texts::kRowPhone), phoneRow, m_phoneError));

  // When.
  section(texts::kSectionWhen);
  // Makes the button without a label or an action; refreshState() adds both and keeps the look
  // chosen here.
  const auto pickButton = [&](ui_kit::Icon icon, const QString& key) {
    auto* button = new ui_kit::PosButton({.icon = icon,
                                          .color = colors.borderStrong,
                                          .foregroundColor = colors.textPrimary,
                                          .minWidth = std::numeric_limits<qreal>::infinity(),
                                          .height = static_cast<qreal>(s(44)),
                                          .outlined = true,
                                          .fontSize = static_cast<qreal>(s(15))});
    button->setObjectName(key);
    return button;
  };
  m_dateButton = pickButton(ui_kit::Icon::calendarToday, QStringLiteral("reservation-form-date"));
  m_timeButton = pickButton(ui_kit::Icon::schedule, QStringLiteral("reservation-form-time"));
  // The first direction comes from the window as it is now; resizeEvent() corrects it afterwards.
  m_when = new QBoxLayout(narrow() ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  m_when->setSpacing(s(10));
  // Equal stretch gives date and time the same share of the row.
  m_when->addWidget(labelled(context, l10n.text(texts::kRowDate), m_dateButton), 1);
  m_when->addWidget(labelled(context, l10n.text(texts::kRowTime), m_timeButton), 1);
  sections->addLayout(m_when);
  auto* guests = new QHBoxLayout;
  guests->setSpacing(s(10));
  guests->addWidget(
      ui_kit::styledLabel(l10n.text(texts::kRowGuests), s(15), QFont::Medium, colors.textPrimary));
  guests->addStretch(1);
  // The steppers also start without an action, since whether one may be pressed depends on the
  // guest count.
  const auto stepper = [&](ui_kit::Icon icon, const QString& key) {
    auto* button = new ui_kit::PosButton({.icon = icon,
                                          .color = StatusTones::actionGreen(),
                                          .height = static_cast<qreal>(s(40)),
                                          .outlined = true});
    button->setObjectName(key);
    button->setFixedWidth(s(48));
    return button;
  };
  m_minus = stepper(ui_kit::Icon::remove, QStringLiteral("reservation-form-guests-minus"));
  m_plus = stepper(ui_kit::Icon::add, QStringLiteral("reservation-form-guests-plus"));
  m_guestCount = ui_kit::styledLabel({}, s(18), QFont::Bold, colors.textPrimary);
  m_guestCount->setObjectName(QStringLiteral("reservation-form-guests"));
  m_guestCount->setAlignment(Qt::AlignCenter);
  // Room for two digits, so the minus button does not shift when the count goes from 9 to 10.
  m_guestCount->setMinimumWidth(s(40));
  guests->addWidget(m_minus);
  guests->addWidget(m_guestCount);
  guests->addWidget(m_plus);
  sections->addLayout(guests);

  // Money and tables.
  section(texts::kSectionPayment);
  auto* depositRow = new QWidget;
  auto* depositLine = new QHBoxLayout(depositRow);
  depositLine->setContentsMargins(0, 0, 0, 0);
  depositLine->setSpacing(s(6));
  m_deposit = new QLineEdit;
  m_deposit->setObjectName(QStringLiteral("reservation-form-deposit"));
  m_deposit->setValidator(ui_kit::moneyInputFormatter(m_deposit));
  // A rounding unit below 1, such as 0.01, needs a keyboard with a decimal separator; with a unit
  // of 1 or 1000 digits are enough.
  m_deposit->setInputMethodHints(core::moneyRoundingUnit() < 1 ? Qt::ImhFormattedNumbersOnly
                                                               : Qt::ImhDigitsOnly);
  depositLine->addWidget(m_deposit, 1);
  depositLine->addWidget(ui_kit::styledLabel(fromStd(core::AppConstants::currencySymbol()), s(14),
                                             QFont::Medium, colors.textSecondary));
  sections->addWidget(labelled(context, l10n.text(texts::kDeposit), depositRow));
  auto* pickerHead = new QHBoxLayout;
  pickerHead->setSpacing(s(8));
  pickerHead->addWidget(
      new ui_kit::IconView(ui_kit::Icon::tableRestaurant, s(18), colors.textSecondary));
  pickerHead->addWidget(
      ui_kit::styledLabel(utf8(texts::kPickerTables), s(14), QFont::DemiBold, colors.textPrimary));
  m_seats = ui_kit::styledLabel({}, s(13), QFont::DemiBold, colors.textPrimary);
  m_seats->setObjectName(QStringLiteral("reservation-form-seats"));
  pickerHead->addWidget(m_seats);
  pickerHead->addStretch(1);
  sections->addLayout(pickerHead);
  // Stays empty here, because the tables are not part of the fixed layout: renderPicker() runs
  // with each render, the first time at the end of this constructor.
  auto* picker = new QWidget;
  picker->setObjectName(QStringLiteral("reservation-form-tables"));
  m_picker = new QVBoxLayout(picker);
  m_picker->setContentsMargins(0, 0, 0, 0);
  m_picker->setSpacing(s(8));
  sections->addWidget(picker);

  // More.
  section(texts::kSectionExtra);
  m_note = new QPlainTextEdit;
  m_note->setObjectName(QStringLiteral("reservation-form-note"));
  // Tab moves on to the next field, as in the one-line fields, and is not typed into the note.
  m_note->setTabChangesFocus(true);
  // Two lines of text and some room around them; a longer note scrolls inside the field.
  m_note->setFixedHeight(QFontMetrics(m_note->font()).lineSpacing() * 2 + s(18));
  sections->addWidget(labelled(context, l10n.text(texts::kNote), m_note));
  // Takes up spare height, so the sections stay together at the top when the form is taller than
  // they need.
  sections->addStretch(1);
  // Only the sections scroll. The header, the error box and the buttons lie outside, so they stay
  // in view on a low window.
  m_scroll = new FittedScrollArea(body);
  column->addWidget(m_scroll, 1);

  // Footer.
  m_errorBox = new ToneBox(StatusTones::error(), ui_kit::Icon::errorOutline, s(13));
  m_errorBox->setObjectName(QStringLiteral("reservation-form-error"));
  m_errorBox->hide();
  column->addWidget(m_errorBox);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(s(10));
  // Cancel and save are made bare, as refreshState() sets their complete options each time.
  m_cancel = new ui_kit::PosButton({});
  m_cancel->setObjectName(QStringLiteral("reservation-form-cancel"));
  m_save = new ui_kit::PosButton({});
  m_save->setObjectName(QStringLiteral("reservation-form-save"));
  buttons->addWidget(m_cancel, 1);
  buttons->addWidget(m_save, 1);
  column->addLayout(buttons);

  // Has to come last: rendering uses the widgets made above without checking them for null.
  rebuild();
}

CreateReservationModal::~CreateReservationModal() = default;

QString CreateReservationModal::_formatTime(QTime time) {
  // Padded to two digits with a fixed colon, whatever the language: five past nine gives "09:05".
  return QStringLiteral("%1:%2")
      .arg(time.hour(), 2, 10, QLatin1Char('0'))
      .arg(time.minute(), 2, 10, QLatin1Char('0'));
}

// A window 399 wide is narrow, one of 400 is not; without a context the answer is false.
bool CreateReservationModal::narrow() const {
  const QWidget* window = m_context != nullptr ? m_context->window() : nullptr;
  return window != nullptr && window->width() < kStackedWidth;
}

// The width is settled first, since the height of wrapped texts depends on it. A sheet takes the
// window's full width. A dialog takes 560 but leaves 80 free: with unscaled sizes a window of 1024
// gives 560 and one of 600 gives 520.
QSize CreateReservationModal::sizeHint() const {
  const QWidget* window = m_context != nullptr ? m_context->window() : nullptr;
  const int windowWidth = window != nullptr ? window->width() : 0;
  const int windowHeight = window != nullptr ? window->height() : 0;
  const int width = m_asSheet
                        ? windowWidth
                        : std::min(qRound(scaledSize(m_context, 560)),
                                   std::max(0, windowWidth - qRound(scaledSize(m_context, 80))));
  // A sheet may fill 95 percent of the window's height, 760 of 800; a dialog has the limit of the
  // system bar metrics.
  const int limit = m_asSheet ? qRound(windowHeight * 0.95)
                              : qRound(systemBarDialogMetrics(m_context, 40).maxHeight);
  // totalHeightForWidth() gives -1 when nothing in the layout depends on the width, and then the
  // plain size hint is used.
  const int natural = layout()->totalHeightForWidth(width) > 0
                          ? layout()->totalHeightForWidth(width)
                          : layout()->totalSizeHint().height();
  // Content taller than the limit is not lost, as the middle of the form scrolls.
  return {width, std::min(natural, limit)};
}

void CreateReservationModal::showEvent(QShowEvent* event) {
  QFrame::showEvent(event);
  // The style sheet of the route it was moved into gave the labels back the
  // palettes they were first polished with.
  refreshChips();
}

void CreateReservationModal::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  // A sheet follows the window, which may turn narrower than the fields.
  m_when->setDirection(narrow() ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

void CreateReservationModal::rebuild() {
  m_consumer.render([this] { render(); });
}

// Joins the day of m_date with the hour and minute of m_time and drops the time of day m_date
// carries: 5 May 14:20 with 19:30 chosen gives 5 May 19:30. The date is turned to local time
// first, because the same moment can fall on another day in another zone.
core::DateTime CreateReservationModal::chosenStart() const {
  const core::CivilTime day = m_date.toLocal().civil();
  return core::DateTime::local(day.year, day.month, day.day, m_time.hour(), m_time.minute());
}

void CreateReservationModal::render() {
  // The texts are watched here, within the render. refreshState() also runs outside it, from
  // setGuests() for one, and therefore only reads them.
  m_consumer.watch(appLocalizationsProvider);
  renderPicker();
  refreshState();
}

// Call it after a change to the saving flag, the date, the time, the guest count or the error; the
// widgets do not follow those members by themselves.
void CreateReservationModal::refreshState() {
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  const auto s = [this](double n) { return qRound(scaledSize(m_context, n)); };
  // While a save runs the fields are disabled and the buttons set below get an empty action, so
  // the form can be neither edited, closed nor sent a second time from them.
  const bool idle = !m_saving;
  for (QWidget* field : std::initializer_list<QWidget*>{m_name, m_phone, m_deposit, m_note}) {
    field->setEnabled(idle);
  }
  // The current options are taken, changed and set back, so the icon, colours and size from the
  // constructor remain.
  ui_kit::PosButton::Options closing = m_closeButton->options();
  closing.onPressed =
      idle ? std::function<void()>([this] { close(std::nullopt); }) : std::function<void()>();
  m_closeButton->setOptions(closing);

  ui_kit::PosButton::Options date = m_dateButton->options();
  date.label = reservationDayText(m_date);
  // The press handler cannot wait for a coroutine, so spawn() starts it and the handler returns.
  date.onPressed =
      idle ? std::function<void()>([this] { spawn(pickDate()); }) : std::function<void()>();
  m_dateButton->setOptions(date);
  ui_kit::PosButton::Options time = m_timeButton->options();
  time.label = _formatTime(m_time);
  time.onPressed =
      idle ? std::function<void()>([this] { spawn(pickTime()); }) : std::function<void()>();
  m_timeButton->setOptions(time);

  m_guestCount->setText(QString::number(m_guests));
  ui_kit::PosButton::Options minus = m_minus->options();
  // At 1 guest minus loses its action, and at 50 plus does. The count is read when the button is
  // pressed, not when the action is made.
  minus.onPressed = idle && m_guests > kMinGuests
                        ? std::function<void()>([this] { setGuests(m_guests - 1); })
                        : std::function<void()>();
  m_minus->setOptions(minus);
  ui_kit::PosButton::Options plus = m_plus->options();
  plus.onPressed = idle && m_guests < kMaxGuests
                       ? std::function<void()>([this] { setGuests(m_guests + 1); })
                       : std::function<void()>();
  m_plus->setOptions(plus);

  // Without an error the box is emptied and hidden, so the message of an earlier attempt does not
  // stay behind.
  m_errorBox->setText(m_error.value_or(QString()));
  m_errorBox->setVisible(m_error.has_value());
  const QColor green = StatusTones::actionGreen();
  m_cancel->setOptions({.label = l10n.text(commonTexts::kCancelShort),
                        .onPressed = idle ? std::function<void()>([this] { close(std::nullopt); })
                                          : std::function<void()>(),
                        .color = green,
                        .minWidth = std::numeric_limits<qreal>::infinity(),
                        .height = static_cast<qreal>(s(48)),
                        .outlined = true,
                        .fontSize = static_cast<qreal>(s(15))});
  // While saving, the label changes to the sending text and the button shows its loading state.
  m_save->setOptions({.label = l10n.text(m_saving ? commonTexts::kSending : texts::kSave),
                      .onPressed = idle ? std::function<void()>([this] { spawn(_submit()); })
                                        : std::function<void()>(),
                      .icon = ui_kit::Icon::check,
                      .color = green,
                      .disabledColor = green.lighter(140),
                      .disabledForegroundColor = ui_kit::ReservationTones::onAccent(),
                      .minWidth = std::numeric_limits<qreal>::infinity(),
                      .height = static_cast<qreal>(s(48)),
                      .loading = m_saving,
                      .fontSize = static_cast<qreal>(s(15))});
  refreshChips();
  // The error box may have appeared or gone, which changes sizeHint(), so the surrounding layout
  // is told to ask again.
  updateGeometry();
}

void CreateReservationModal::setGuests(int guests) {
  // The buttons already stop at the limits; the clamp keeps the range for any other caller as
  // well.
  m_guests = std::clamp(guests, kMinGuests, kMaxGuests);
  refreshState();
}

// Checks both fields before answering, so both errors show at once, and a field that is now right
// loses its old error. The other fields are not looked at here.
bool CreateReservationModal::validateFields() {
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  std::optional<QString> nameError;
  // A name of spaces alone counts as empty; the trimmed text serves this test only and the field
  // keeps what was typed.
  if (m_name->text().trimmed().isEmpty()) nameError = l10n.text(texts::kName);
  std::optional<QString> phoneError;
  const std::string phone = m_phone->text().toStdString();
  // A number without digits is reported as missing, one with some digits but not all as
  // incomplete.
  if (core::uzPhoneDigits(phone).empty()) {
    phoneError = l10n.text(texts::kPhoneMissing);
  } else if (!core::isCompleteUzPhone(phone)) {
    phoneError = l10n.text(texts::kPhoneIncomplete);
  }
  showFieldError(m_nameError, nameError);
  showFieldError(m_phoneError, phoneError);
  // Errors that appear or vanish change the height the form needs.
  updateGeometry();
  return !nameError && !phoneError;
}

// The single way out for the form's buttons: close and cancel pass no reservation, which tells the
// opener that nothing was created.
void CreateReservationModal::close(std::optional<core::Reservation> result) {
  closeReservationPanel(this, std::move(result));
}

QCoro::Task<std::optional<core::Reservation>> showCreateReservationModal(
    QWidget* context, ProviderContainer& container, core::DateTime initialDate) {
  // The form is made by a callback because the panel decides whether it is a sheet. The container
  // is captured by reference and the context as a pointer, so both must still exist when the
  // callback runs. A press outside does not close the panel, which keeps typed values from being
  // lost by accident.
  return showReservationPanel(
      context,
      [context, &container, initialDate](bool asSheet) -> QWidget* {
        return makeConsumerWidget<CreateReservationModal>(container, initialDate, asSheet, context);
      },
      /*closesFromOutside=*/false, QStringLiteral("create-reservation"));
}

}  // namespace cashier
