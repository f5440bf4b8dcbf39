/*
 * Asks for the name, phone and address of a new customer, saves them through the customer
 * repository and returns the customer made. open() shows the dialog and waits for it to close; the
 * answer travels through the onCreated callback into a holder that open() reads afterwards. A
 * press on save starts _submit(), which checks the fields, locks the form, sends the request and
 * then either unlocks the form with an error or reports the customer and closes. An idempotency
 * key lives across failed tries and is dropped whenever a field's text changes.
 */
#include "cashier/features/pos/presentation/modals/create_customer_sheet.h"

#include <memory>
#include <utility>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/errors/failure.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/core/ui/screen_guard.h"
#include "cashier/features/pos/providers/customer_providers.h"
#include "cashier/l10n/pos/create_customer_texts.h"
#include "core/utils/uuid.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/icons.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/status_tones.h"

namespace cashier {

namespace {

using namespace createCustomerTexts;

constexpr int kWidth = 440;
constexpr int kMinNameLength = 2;
// The same number of digits from which AttachCustomerModal::_phoneFromQuery takes a search for a
// phone.
constexpr int kMinPhoneDigits = 7;

QString uz(const char* text) {
  return QString::fromUtf8(text);
}

// Counts the digits 0 to 9 and skips all else, so spaces, dashes and a plus sign may stand in a
// phone: "+998 90 123-45-67" counts 12. Digits of other scripts are not counted.
int digitCount(const QString& text) {
  int digits = 0;
  for (const QChar c : text) digits += c >= u'0' && c <= u'9' ? 1 : 0;
  return digits;
}

// The light red box of a refused save, with its red border.
class ErrorBox : public QFrame {
 public:
  ErrorBox(int scale100, QLabel* text) {
    const auto s = [scale100](int v) { return v * scale100 / 100; };
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(s(12), s(10), s(12), s(10));
    row->setSpacing(s(8));
    row->addWidget(
        new ui_kit::IconView(ui_kit::Icon::errorOutline, s(20), ui_kit::StatusTones::red().text), 0,
        Qt::AlignTop);
    row->addWidget(text, 1);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const ui_kit::StatusTone tone = ui_kit::StatusTones::red();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(tone.border, 1));
    painter.setBrush(tone.background);
    // The half-pixel inset puts the middle of the 1-wide border line on pixel centres, which keeps
    // the line sharp and wholly inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
  }
};

}  // namespace

CreateCustomerSheet::CreateCustomerSheet(Consumer& consumer, std::optional<QString> prefillName,
                                         std::optional<QString> prefillPhone, OnCreated onCreated,
                                         QWidget* parent)
    : DialogPanel(qRound(scaledSize(parent, kWidth)), parent),
      m_consumer(consumer),
      m_onCreated(std::move(onCreated)),
      m_focusPhone(prefillName.has_value() && !prefillPhone.has_value()) {
  setObjectName(QStringLiteral("create-customer-sheet"));
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
  // The scale is taken once, in whole percents, and shared with ErrorBox, so the box rounds its
  // sizes just as the rest of the form does.
  const int scale100 = qRound(scaledSize(parent, 100));
  const auto s = [scale100](int v) { return v * scale100 / 100; };
  const QColor green = ui_kit::StatusTones::actionGreen();

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(s(20), s(16), s(20), s(16));
  column->setSpacing(s(12));

  auto* header = new QHBoxLayout;
  header->setSpacing(s(8));
  header->addWidget(new ui_kit::IconView(ui_kit::Icon::personAdd, s(24), green));
  header->addWidget(ui_kit::styledLabel(uz(kTitle), s(19), QFont::Bold, colors.textPrimary), 1);
  m_close = new ui_kit::PosButton({.onPressed =
                                       [this] {
                                         if (auto* nav = Navigator::of(this)) nav->pop();
                                       },
                                   .icon = ui_kit::Icon::close,
                                   .foregroundColor = colors.textSecondary,
                                   .height = static_cast<qreal>(s(40)),
                                   .outlined = true});
  m_close->setObjectName(QStringLiteral("create-customer-close"));
  header->addWidget(m_close);
  column->addLayout(header);

  // A field under its caption, with its icon in front and its message below.
  const auto field = [&](const char* caption, ui_kit::Icon icon, QWidget* input, QLabel* error) {
    auto* box = new QVBoxLayout;
    box->setSpacing(s(4));
    box->addWidget(ui_kit::styledLabel(uz(caption), s(12), QFont::Medium, colors.textSecondary));
    auto* row = new QHBoxLayout;
    row->setSpacing(s(8));
    row->addWidget(new ui_kit::IconView(icon, s(20), colors.textSecondary));
    row->addWidget(input, 1);
    box->addLayout(row);
    // The address passes no label here, because it is optional and checkFields() never looks at
    // it.
    if (error != nullptr) box->addWidget(error);
    column->addLayout(box);
  };
  const auto errorLabel = [&](const QString& key) {
    auto* label = ui_kit::styledLabel({}, s(12), QFont::Normal, ui_kit::StatusTones::actionRed());
    label->setObjectName(key);
    label->setWordWrap(true);
    // Hidden until checkFields() has a message for it, so an untouched form shows no errors.
    label->hide();
    return label;
  };

  // A prefill is set at construction, before the textChanged connections below exist.
  m_nameCtrl = new QLineEdit(prefillName.value_or(QString()));
  m_nameCtrl->setObjectName(QStringLiteral("create-customer-name"));
  m_nameCtrl->setPlaceholderText(uz(kNameHint));
  m_nameError = errorLabel(QStringLiteral("create-customer-name-error"));
  field(kNameLabel, ui_kit::Icon::person, m_nameCtrl, m_nameError);

  m_phoneCtrl = new QLineEdit(prefillPhone.value_or(QString()));
  m_phoneCtrl->setObjectName(QStringLiteral("create-customer-phone"));
  m_phoneCtrl->setPlaceholderText(uz(kPhoneHint));
  m_phoneCtrl->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  m_phoneError = errorLabel(QStringLiteral("create-customer-phone-error"));
  field(kPhoneLabel, ui_kit::Icon::phone, m_phoneCtrl, m_phoneError);

  m_address = new QLineEdit;
  m_address->setObjectName(QStringLiteral("create-customer-address"));
  m_address->setPlaceholderText(uz(kAddressHint));
  field(kAddressLabel, ui_kit::Icon::locationOn, m_address, nullptr);

  // Another text is another customer: a save after an edit is a new request.
  for (QLineEdit* edit : {m_nameCtrl, m_phoneCtrl, m_address}) {
    connect(edit, &QLineEdit::textChanged, this, [this] { m_idempotencyKey.reset(); });
  }

  m_error = ui_kit::styledLabel({}, s(13), QFont::Normal, ui_kit::StatusTones::red().text);
  m_error->setObjectName(QStringLiteral("create-customer-error-text"));
  m_error->setWordWrap(true);
  // The box takes m_error into its own layout, so showing or hiding the box does the same to the
  // text. showError() finds the box by its object name, which must therefore stay the same in both
  // places.
  auto* errorBox = new ErrorBox(scale100, m_error);
  errorBox->setObjectName(QStringLiteral("create-customer-error"));
  errorBox->hide();
  column->addWidget(errorBox);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(s(12));
  m_cancel = new ui_kit::PosButton({.label = uz(kCancel),
                                    .onPressed =
                                        [this] {
                                          if (auto* nav = Navigator::of(this)) nav->pop();
                                        },
                                    .foregroundColor = colors.textPrimary,
                                    .height = static_cast<qreal>(s(48)),
                                    .outlined = true});
  m_cancel->setObjectName(QStringLiteral("create-customer-cancel"));
  m_save = new ui_kit::PosButton({.label = uz(kSave),
                                  .onPressed = [this] { spawn(_submit()); },
                                  .icon = ui_kit::Icon::check,
                                  .color = green,
                                  .height = static_cast<qreal>(s(48))});
  m_save->setObjectName(QStringLiteral("create-customer-save"));
  buttons->addWidget(m_cancel, 1);
  buttons->addWidget(m_save, 1);
  column->addLayout(buttons);
}

QCoro::Task<std::optional<core::Customer>> CreateCustomerSheet::open(
    QWidget* context, ProviderContainer& container, std::optional<QString> prefillName,
    std::optional<QString> prefillPhone) {
  // The answer waits in a holder of its own: the dialog is gone once it closed.
  auto made = std::make_shared<std::optional<core::Customer>>();
  auto* sheet = makeConsumerWidget<CreateCustomerSheet>(
      container, std::move(prefillName), std::move(prefillPhone),
      [made](const core::Customer& customer) { *made = customer; }, context);
  // A tap outside does not close this dialog, so what was typed is not lost to a stray touch.
  const DialogOptions options{.barrierDismissible = false,
                              .name = QStringLiteral("create-customer")};
  auto shown = showDialog(context, sheet, options);
  co_await std::move(shown);
  // Still empty when the dialog was closed or cancelled, as only a successful save runs the
  // callback that fills it.
  co_return *made;
}

void CreateCustomerSheet::showEvent(QShowEvent* event) {
  // The phone gets the focus only when a name came without a phone, as the name is then already
  // filled in. With both, with neither or with just a phone, the focus goes to the name.
  DialogPanel::showEvent(event);
  (m_focusPhone ? m_phoneCtrl : m_nameCtrl)->setFocus(Qt::OtherFocusReason);
}

// Both fields are checked before returning, so two mistakes show two messages at once. Outer
// blanks do not count: a name of " A " has length 1 and is too short. A phone of "12-34-56" has 6
// digits and is refused, while "123-45-67" has 7 and passes.
bool CreateCustomerSheet::checkFields() {
  const QString name = m_nameCtrl->text().trimmed();
  std::optional<QString> nameError;
  if (name.isEmpty()) {
    nameError = uz(kNameMissing);
  } else if (name.size() < kMinNameLength) {
    nameError = uz(kNameShort);
  }
  const QString phone = m_phoneCtrl->text().trimmed();
  std::optional<QString> phoneError;
  if (phone.isEmpty()) {
    phoneError = uz(kPhoneMissing);
  } else if (digitCount(phone) < kMinPhoneDigits) {
    phoneError = uz(kPhoneWrong);
  }
  // Runs for fields without a mistake too, which clears and hides the message of an earlier try.
  for (const auto& [label, error] :
       {std::pair{m_nameError, nameError}, std::pair{m_phoneError, phoneError}}) {
    label->setText(error.value_or(QString()));
    label->setVisible(error.has_value());
  }
  return !nameError && !phoneError;
}

QCoro::Task<> CreateCustomerSheet::_submit() {
  // The flag is tested first, so a second call during a save neither sends another request nor
  // touches the messages.
  if (m_saving || !checkFields()) co_return;
  const auto repository = m_consumer.read(customerRepositoryProvider);
  // This leaves before setSaving(true), so the form stays open for editing and another try.
  if (!repository) {
    showError(uz(kNoConnection));
    co_return;
  }
  setSaving(true);
  showError(std::nullopt);
  // A key is made only when none is held. If a save fails and is pressed again without an edit,
  // the same key goes out, which marks it as the same request; after an edit the key is gone and a
  // new one is made.
  if (!m_idempotencyKey) m_idempotencyKey = core::newUuidV4();
  const QString phone = m_phoneCtrl->text();
  const QString address = m_address->text().trimmed();
  // Taken before the wait, while the dialog surely exists, to tell afterwards whether it is still
  // there.
  const LifetimeGuard shown = screenGuard(this);
  auto creating = repository->create(
      m_nameCtrl->text().toStdString(),
      phone.trimmed().isEmpty() ? std::nullopt : std::optional(phone.toStdString()),
      address.isEmpty() ? std::nullopt : std::optional(address.toStdString()), m_idempotencyKey);
  // From here on the dialog may be gone, so the guard is tested before any member is used. The
  // field texts were read before the wait for the same reason.
  const Result<core::Customer> made = co_await std::move(creating);
  if (!shown) co_return;
  if (made.isFailure()) {
    // The form is unlocked with its texts and its key intact, ready for another try. A network
    // failure gets a text of its own; any other failure shows its own message.
    setSaving(false);
    showError(made.failureAs<NetworkFailure>() != nullptr
                  ? uz(kNetworkError)
                  : QString::fromStdString(made.failure().message()));
    co_return;
  }
  // Every kept list may now miss this customer.
  m_consumer.container().invalidate(customerSearchProvider);
  // The callback has to run before the pop: open() reads the holder once the dialog has closed,
  // and would otherwise return no customer. The form is left locked here, so no second save can
  // start while the dialog is closing.
  if (m_onCreated) m_onCreated(made.value());
  if (auto* nav = Navigator::of(this)) nav->pop();
}

// Locks the close and cancel buttons along with the fields, so these cannot close the dialog
// during a request, nor can an edit drop the key that is in use.
void CreateCustomerSheet::setSaving(bool saving) {
  m_saving = saving;
  for (QWidget* control : std::initializer_list<QWidget*>{m_nameCtrl, m_phoneCtrl, m_address,
                                                          m_close, m_cancel, m_save}) {
    control->setEnabled(!saving);
  }
  m_save->setLoading(saving);
}

// None empties the text and hides the box; _submit() uses this to remove an old error before a new
// try.
void CreateCustomerSheet::showError(const std::optional<QString>& error) {
  m_error->setText(error.value_or(QString()));
  if (auto* box = findChild<QWidget*>(QStringLiteral("create-customer-error"))) {
    box->setVisible(error.has_value());
  }
}

}  // namespace cashier

#include "moc_create_customer_sheet.cpp"
