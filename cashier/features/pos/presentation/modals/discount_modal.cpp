/*
 * Lets the cashier enter a percent or a fixed price off a subtotal and hands the result to the
 * caller as an applied discount. Typing or pressing a chip goes through _setInput, which keeps one
 * active field, and every change ends in render, which rebuilds the visible state from draft().
 * The draft is never stored: render and _apply both compute it afresh from the field text, so what
 * is shown and what is applied follow the same rules. _apply closes the dialog before it calls the
 * callback, either at once or after _showManagerApproval has got an approver. The constructor
 * builds every widget first and calls render last.
 */
#include "cashier/features/pos/presentation/modals/discount_modal.h"
#include "cashier/core/ui/fitted_scroll_area.h"

#include <cmath>
#include <utility>

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/keyboard_focus_listener.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/core/ui/screen_guard.h"
#include "cashier/features/auth/presentation/manager_approval_modal.h"
#include "cashier/features/pos/presentation/modals/modal_parts.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/pos/discount_texts.h"
#include "core/constants/app_constants.h"
#include "core/utils/money.h"
#include "core/utils/uuid.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/flow_layout.h"
#include "ui_kit/icons.h"
#include "ui_kit/money_input_formatter.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/pos_modal_tones.h"

namespace cashier {

namespace {

using namespace discountTexts;

// The tabs' content, scaled, before it scrolls.
constexpr int kBodyHeight = 720;
// Replaces kBodyHeight when isMonoblockLandscape holds. Both are unscaled numbers that the
// constructor passes through the scaling helper.
constexpr int kMonoblockBodyHeight = 640;

QString money(double amount) {
  return QString::fromStdString(core::formatCurrency(amount));
}

}  // namespace

// Turns field text into a draft with no side effects. With a subtotal of 84000, percent "15" gives
// 12600 before rounding, price "90000" gives priceOverSubtotal, and percent "120" gives
// percentOverLimit. Blank text gives an empty draft with no error, so an untouched field shows no
// message.
DiscountDraft computeDiscountDraft(DiscountInput input, const QString& text, double subtotal) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return {};
  bool ok = false;
  const double value = trimmed.toDouble(&ok);
  DiscountDraft draft;
  if (!ok || !std::isfinite(value)) {
    draft.error = DiscountInputError::notANumber;
    return draft;
  }
  // Zero or less is neither an error nor a discount. The draft goes back without an input, so a
  // cashier on the way to "0.5" sees no message after the first "0".
  if (value <= 0) return draft;
  // Set before the limits are checked, so a draft with a limit error still tells render which
  // field the message belongs to.
  draft.input = input;
  draft.value = value;
  if (input == DiscountInput::price) {
    // A price equal to the subtotal passes, which takes the whole sum off. A higher one would make
    // the total negative.
    if (value > subtotal) {
      draft.error = DiscountInputError::priceOverSubtotal;
    } else {
      draft.amount = value;
    }
    return draft;
  }
  // Exactly 100 is allowed. Above it the amount is not computed at all, so the error is all the
  // draft reports.
  if (value > 100) {
    draft.error = DiscountInputError::percentOverLimit;
  } else {
    // Only the percent branch rounds, because a share of the subtotal can fall between payable
    // sums; a typed price is used as it stands.
    draft.amount = core::roundMoney(subtotal * value / 100);
  }
  return draft;
}

// Writes a number without exponent or trailing zeros: 20000.0 becomes "20000" and 12.5 becomes
// "12.5". The result serves as chip text, which render compares with the field text, and as the
// percent in a discount's name.
QString _plainNumber(double value) {
  // The bound keeps the cast to long long within range; larger whole numbers take the general
  // format below.
  if (value == std::floor(value) && std::abs(value) < 1e15) {
    return QString::number(static_cast<long long>(value));
  }
  return QString::number(value, 'g', 15);
}

core::AppliedDiscount buildAppliedDiscount(const DiscountDraft& draft, std::string id) {
  const bool percent = draft.input == DiscountInput::percent;
  core::Discount discount;
  discount.id = std::move(id);
  discount.name = percent ? QString(_plainNumber(draft.value) + QLatin1Char('%')).toStdString()
                          : core::formatCurrency(draft.amount);
  discount.type = percent ? core::DiscountType::percentage : core::DiscountType::fixed;
  discount.value = draft.value;
  core::AppliedDiscount applied;
  applied.discount = discount;
  applied.discountAmount = draft.amount;
  return applied;
}

// The subtotal and the current discount are taken once, here. Later limits and amounts are all
// measured against that subtotal, and whether the remove button exists is settled for the life of
// the dialog.
DiscountModal::DiscountModal(Consumer& consumer, double subtotal, OnApply onApply,
                             double currentDiscount, OnRemove onRemove, QWidget* parent)
    : FramedDialogPanel(qRound(scaledSize(parent, ps(parent).dialogWidth)),
                        scaledSize(parent, ps(parent).dialogRadius), parent),
      m_consumer(consumer),
      m_subtotal(subtotal),
      m_onApply(std::move(onApply)),
      m_onRemove(std::move(onRemove)) {
  setObjectName(QStringLiteral("discount-modal"));
  const AppLocalizations& l10n = *consumer.read(appLocalizationsProvider);
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
  const auto s = [parent](qreal v) { return qRound(scaledSize(parent, v)); };
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(s(20), s(16), s(20), s(16));
  column->setSpacing(s(10));

  column->addLayout(modalHeader(this, parent, ui_kit::Icon::localOffer,
                                ui_kit::PosModalTones::green(), l10n.text(kTitle),
                                QStringLiteral("discount-close")));

  auto* tabs = new QHBoxLayout;
  tabs->setSpacing(s(8));
  const auto tab = [&](Tab which, const QString& label, const QString& key) {
    auto* button = new ui_kit::PosButton({.label = label,
                                          .onPressed = [this, which] { _setTab(which); },
                                          .color = ui_kit::PosModalTones::green(),
                                          .minWidth = qInf(),
                                          .height = scaledSize(parent, 40),
                                          .outlined = true,
                                          .fontSize = 14});
    button->setObjectName(key);
    tabs->addWidget(button, 1);
    return button;
  };
  m_standardTab = tab(Tab::standard, l10n.text(kStandard), QStringLiteral("discount-tab-standard"));
  m_promoTab = tab(Tab::promo, l10n.text(kPromoCode), QStringLiteral("discount-tab-promo"));
  column->addLayout(tabs);

  // Both tab pages, the footer and the remove button share one scrolled column. Switching tabs
  // hides one page and shows the other, so no field loses its text.
  auto* pages = new QWidget;
  auto* pageColumn = new QVBoxLayout(pages);
  pageColumn->setContentsMargins(0, 0, 0, 0);
  pageColumn->setSpacing(s(10));
  m_standardPage = new QWidget;
  auto* standard = new QVBoxLayout(m_standardPage);
  standard->setContentsMargins(0, 0, 0, 0);
  standard->setSpacing(s(10));
  pageColumn->addWidget(m_standardPage);
  m_promoPage = new QWidget;
  auto* promo = new QVBoxLayout(m_promoPage);
  promo->setContentsMargins(0, s(8), 0, 0);
  promo->setSpacing(s(10));
  pageColumn->addWidget(m_promoPage);
  m_body = new FittedScrollArea(pages);
  m_body->setObjectName(QStringLiteral("discount-body"));
  // A ceiling, not a fixed height: shorter content leaves the card smaller, and taller content
  // scrolls.
  m_body->setMaximumHeight(s(isMonoblockLandscape(parent) ? kMonoblockBodyHeight : kBodyHeight));
  column->addWidget(m_body, 1);

  // Adds a field with its suffix and an error label below it. The label goes back through the
  // pointer reference so that render can reach it as a member.
  const auto field = [&](DiscountInput input, const QString& key, const QString& hint,
                         const QString& suffix, QLabel*& error) {
    auto* row = new QHBoxLayout;
    auto* edit = new QLineEdit;
    edit->setObjectName(key);
    edit->setPlaceholderText(hint);
    edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // textEdited fires for the user's typing but not for setText or clear. _setInput relies on
    // this: it can fill one field and empty the other without being called again.
    connect(edit, &QLineEdit::textEdited, this,
            [this, input](const QString& text) { _setInput(input, text); });
    row->addWidget(edit, 1);
    row->addWidget(ui_kit::styledLabel(suffix, s(14), QFont::Normal, colors.textSecondary));
    standard->addLayout(row);
    error = ui_kit::styledLabel({}, s(12), QFont::Normal, colors.danger);
    error->setObjectName(key == QLatin1String("discount-percent-field")
                             ? QStringLiteral("discount-percent-error")
                             : QStringLiteral("discount-price-error"));
    error->setWordWrap(true);
    standard->addWidget(error);
    return edit;
  };
  const auto chips = [&](DiscountInput input, const std::vector<QString>& texts,
                         const std::vector<QString>& labels) {
    auto* box = new QWidget;
    auto* flow = new ui_kit::FlowLayout(8, 8, box);
    flow->setContentsMargins(0, 0, 0, 0);
    for (std::size_t i = 0; i < texts.size(); ++i) {
      // The press handler needs its own copy, since the vectors passed in are gone by the time a
      // chip is pressed.
      const QString text = texts[i];
      auto* chip =
          new ui_kit::PosButton({.label = labels[i],
                                 .onPressed = [this, input, text] { _setInput(input, text); },
                                 .color = ui_kit::PosModalTones::green(),
                                 .height = scaledSize(parentWidget(), 36),
                                 .outlined = true,
                                 .fontSize = 13});
      chip->setObjectName(QStringLiteral("discount-chip-%1-%2")
                              .arg(input == DiscountInput::percent ? QStringLiteral("percent")
                                                                   : QStringLiteral("price"),
                                   text));
      // The input and text are kept beside the button so that render can tell which chip matches
      // the field.
      m_chips.push_back({{input, text}, chip});
      flow->addWidget(chip);
    }
    standard->addWidget(box);
  };

  m_percent = field(DiscountInput::percent, QStringLiteral("discount-percent-field"),
                    l10n.text(kPercentHint), QStringLiteral("%"), m_percentError);
  // Blocks signs, letters and commas but not every bad number: "." and "1.2.3" still get through
  // and end as notANumber in computeDiscountDraft.
  m_percent->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), m_percent));
  chips(DiscountInput::percent, {QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("15")},
        {QStringLiteral("5%"), QStringLiteral("10%"), QStringLiteral("15%")});
  m_price =
      field(DiscountInput::price, QStringLiteral("discount-price-field"), l10n.text(kPriceHint),
            QString::fromStdString(core::AppConstants::currencyCode()), m_priceError);
  m_price->setValidator(ui_kit::moneyInputFormatter(m_price));
  // The ready sums are whole amounts of 20000 and up, offered when money is rounded to whole units
  // or coarser. With a unit such as 0.01 the price field stands without chips.
  if (core::moneyRoundingUnit() >= 1) {
    std::vector<QString> texts;
    std::vector<QString> labels;
    // Each sum has two forms: the plain one goes into the field and the chip's key, the formatted
    // one is what the cashier reads.
    for (const double value : {20000.0, 30000.0, 50000.0, 100000.0}) {
      texts.push_back(_plainNumber(value));
      labels.push_back(QString::fromStdString(core::formatMoneyNumber(value)));
    }
    chips(DiscountInput::price, texts, labels);
  }
  auto* note =
      ui_kit::styledLabel(l10n.text(kExclusive), s(12), QFont::Normal, colors.textSecondary);
  note->setObjectName(QStringLiteral("discount-exclusive-note"));
  note->setWordWrap(true);
  standard->addWidget(note);

  m_promo = new QLineEdit;
  m_promo->setObjectName(QStringLiteral("discount-promo-field"));
  m_promo->setPlaceholderText(l10n.text(kPromoHint));
  m_promo->setAlignment(Qt::AlignCenter);
  m_promo->setInputMethodHints(Qt::ImhUppercaseOnly | Qt::ImhNoPredictiveText);
  QFont promoFont = m_promo->font();
  // Changes how the letters are drawn, not what the field holds: text() still returns them in the
  // case they were typed.
  promoFont.setCapitalization(QFont::AllUppercase);
  promoFont.setLetterSpacing(QFont::AbsoluteSpacing, 2);
  m_promo->setFont(promoFont);
  // An old message speaks of the previous code, so any edit drops it. The render that follows also
  // updates the check button, whose handler depends on the field having text.
  connect(m_promo, &QLineEdit::textEdited, this, [this] {
    m_promoError.reset();
    render();
  });
  promo->addWidget(m_promo);
  // Built without a press handler; render installs or removes it as the field fills and empties.
  m_check = new ui_kit::PosButton({.label = l10n.text(kCheck),
                                   .color = ui_kit::PosModalTones::green(),
                                   .minWidth = qInf(),
                                   .height = scaledSize(parent, 44),
                                   .outlined = true});
  m_check->setObjectName(QStringLiteral("discount-promo-check"));
  promo->addWidget(m_check);
  m_promoErrorLabel = ui_kit::styledLabel({}, s(12), QFont::Normal, colors.danger);
  m_promoErrorLabel->setObjectName(QStringLiteral("discount-promo-error"));
  m_promoErrorLabel->setAlignment(Qt::AlignCenter);
  promo->addWidget(m_promoErrorLabel);

  // Holds the amount, the approval box and the apply button together, so render can hide all three
  // while there is nothing valid to apply.
  m_footer = new QWidget;
  auto* footer = new QVBoxLayout(m_footer);
  footer->setContentsMargins(0, s(6), 0, 0);
  footer->setSpacing(s(6));
  auto* footerLine = new QFrame;
  ui_kit::setThemeRole(footerLine, ui_kit::ThemeRole::divider);
  footerLine->setFixedHeight(1);
  footer->addWidget(footerLine);
  auto* amountRow = new QHBoxLayout;
  amountRow->addWidget(
      ui_kit::styledLabel(l10n.text(kDiscountColon), s(15), QFont::Normal, colors.textSecondary));
  m_amount = ui_kit::styledLabel({}, s(17), QFont::Bold, ui_kit::PosModalTones::green());
  m_amount->setObjectName(QStringLiteral("discount-amount"));
  amountRow->addStretch();
  amountRow->addWidget(m_amount);
  footer->addLayout(amountRow);
  m_mode = ui_kit::styledLabel({}, s(12), QFont::Normal, colors.textSecondary);
  m_mode->setObjectName(QStringLiteral("discount-mode-note"));
  footer->addWidget(m_mode);
  m_approval = new QCheckBox(l10n.text(kNeedsApproval));
  m_approval->setObjectName(QStringLiteral("discount-approval"));
  connect(m_approval, &QCheckBox::toggled, this, [this] { render(); });
  footer->addWidget(m_approval);
  auto* applyButton = new ui_kit::PosButton({.label = l10n.text(kApply),
                                             .onPressed = [this] { _apply(); },
                                             .icon = ui_kit::Icon::check,
                                             .color = ui_kit::PosModalTones::green(),
                                             .minWidth = qInf(),
                                             .height = scaledSize(parent, ps(parent).buttonHeight),
                                             .fontSize = ps(parent).buttonFontSize});
  applyButton->setObjectName(QStringLiteral("discount-apply"));
  footer->addWidget(applyButton);
  // The footer scrolls with the fields, so that a keyboard's cover crushes
  // no button.
  pageColumn->addWidget(m_footer);

  // Placed outside the footer, so an existing discount can be removed from either tab and with
  // empty fields.
  if (currentDiscount > 0) {
    auto* removeLine = new QFrame;
    ui_kit::setThemeRole(removeLine, ui_kit::ThemeRole::divider);
    removeLine->setFixedHeight(1);
    pageColumn->addWidget(removeLine);
    auto* remove = new ui_kit::PosButton(
        {.label = l10n.text(kRemove) + QStringLiteral(" · ") + money(currentDiscount),
         .onPressed =
             [this] {
               // Copied to a local because the pop may end this dialog, and a member must not be
               // read after that.
               const OnRemove onRemove = m_onRemove;
               if (auto* nav = Navigator::of(this)) nav->pop();
               if (onRemove) onRemove();
             },
         .color = colors.danger,
         .minWidth = qInf(),
         .height = scaledSize(parent, 44),
         .outlined = true});
    remove->setObjectName(QStringLiteral("discount-remove"));
    pageColumn->addWidget(remove);
  }
  // sizeHint reads the keyboard's height, so a change there has to make the layout ask for the
  // size again.
  m_consumer.listen(virtualKeyboardInsetProvider, [this](const int&) { updateGeometry(); });
  // Must stay last: it touches widgets from all the sections above and gives the tabs, error
  // labels and footer their first state.
  render();
}

// The width does not depend on the argument; it matches the one given to the base class in the
// constructor.
int DiscountModal::wideWidthFor(int) const {
  return qRound(scaledSize(this, ps(this).dialogWidth));
}

// Limits the card to the room the window has left. In a window 768 high with a keyboard of 300, a
// narrow frame leaves 420 and a wide one 388; content of 700 is cut to that and scrolls inside.
QSize DiscountModal::sizeHint() const {
  const QSize content = FramedDialogPanel::sizeHint();
  // Without a parent, window() is the dialog itself, and its own height would be no outside limit.
  if (parentWidget() == nullptr) return content;
  // The keyboard's cover and the frame's own room stay clear of the card.
  const int keyboard = m_consumer.container().read(virtualKeyboardInsetProvider);
  const int room = window()->height() - keyboard - (frame().narrow ? 48 : 80);
  // The lower bound of 0 covers a keyboard that leaves no room, where the subtraction goes
  // negative.
  return {content.width(), qMax(0, qMin(content.height(), room))};
}

// Empty on the promo tab even when a standard field still holds a number, so that number can't be
// applied from there.
DiscountDraft DiscountModal::draft() const {
  if (m_tab == Tab::promo || !m_active) return {};
  const QLineEdit* field = *m_active == DiscountInput::percent ? m_percent : m_price;
  return computeDiscountDraft(*m_active, field->text(), m_subtotal);
}

// Serves both typing and chips, and keeps the rule that at most one of the two fields has text.
// Typing "10" as a percent after a price of 20000 clears the price and makes percent active.
void DiscountModal::_setInput(DiscountInput input, const QString& text) {
  QLineEdit* field = input == DiscountInput::percent ? m_percent : m_price;
  QLineEdit* other = input == DiscountInput::percent ? m_price : m_percent;
  // Differs after a chip press, not after typing, where the field already holds the text. Skipping
  // the write then leaves the cursor where the user is editing.
  if (field->text() != text) {
    field->setText(text);
    field->setCursorPosition(static_cast<int>(text.size()));
  }
  if (!text.trimmed().isEmpty()) {
    other->clear();
    m_active = input;
  } else {
    // Blank text means no discount is being entered. The other field needs no clearing, as it was
    // emptied when this one became active.
    m_active.reset();
  }
  render();
}

// Leaves the fields and m_active alone, so coming back to the standard tab shows the same entry
// and amount.
void DiscountModal::_setTab(Tab tab) {
  m_tab = tab;
  render();
}

// The subtotal is put into the over-subtotal message so the cashier sees the highest price
// allowed.
QString DiscountModal::_errorTextFor(const DiscountDraft& current) const {
  if (!current.error) return {};
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  switch (*current.error) {
    case DiscountInputError::notANumber:
      return l10n.text(kInvalid);
    case DiscountInputError::percentOverLimit:
      return l10n.text(kPercentLimit);
    case DiscountInputError::priceOverSubtotal:
      return l10n.text(kOverSubtotal).arg(money(m_subtotal));
  }
  return {};
}

// Brings every changing part of the dialog in line with the fields, the tab and the promo error.
// It can be called at any time after construction, and any new handler that changes this state has
// to end with it.
void DiscountModal::render() {
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  const bool standard = m_tab == Tab::standard;
  for (const auto& [button, selected] :
       {std::pair{m_standardTab, standard}, std::pair{m_promoTab, !standard}}) {
    ui_kit::PosButton::Options options = button->options();
    options.outlined = !selected;
    button->setOptions(options);
  }
  m_standardPage->setVisible(standard);
  m_promoPage->setVisible(!standard);

  const DiscountDraft current = draft();
  const QString error = _errorTextFor(current);
  // A notANumber draft carries no input, so the active field takes its place; otherwise the
  // message would have no label to appear under.
  const std::optional<DiscountInput> errorAt = current.input ? current.input : m_active;
  m_percentError->setText(errorAt == DiscountInput::percent ? error : QString());
  m_priceError->setText(errorAt == DiscountInput::price ? error : QString());
  m_percentError->setVisible(!m_percentError->text().isEmpty());
  m_priceError->setVisible(!m_priceError->text().isEmpty());
  for (auto& [chip, button] : m_chips) {
    const QLineEdit* field = chip.first == DiscountInput::percent ? m_percent : m_price;
    ui_kit::PosButton::Options options = button->options();
    // A chip is filled in when its own field is active and the text matches exactly. Typing "10"
    // by hand lights the 10% chip too, while "10.0" does not.
    options.outlined = !(m_active == chip.first && field->text() == chip.second);
    button->setOptions(options);
  }

  ui_kit::PosButton::Options check = m_check->options();
  check.onPressed = m_promo->text().isEmpty() ? std::function<void()>() : [this] {
    m_promoError = m_consumer.read(appLocalizationsProvider)->text(kPromoNotFound);
    render();
  };
  m_check->setOptions(check);
  m_promoErrorLabel->setText(m_promoError.value_or(QString()));
  m_promoErrorLabel->setVisible(m_promoError.has_value());

  // The amount is tested as well as the error, because a small percent can round down to zero
  // without being an error; the footer then stays hidden.
  const bool applicable = !current.error && current.amount > 0;
  m_footer->setVisible(applicable);
  if (applicable) {
    m_amount->setText(QStringLiteral("-") + money(current.amount));
    m_mode->setText(l10n.text(current.input == DiscountInput::percent ? kPercentMode : kPriceMode));
  }
  // Showing or hiding pages, messages and the footer changes the content's height, so both the
  // scroll area and the card have to be measured again.
  m_body->updateGeometry();
  updateGeometry();
}

// Checks the draft again instead of relying on the footer being hidden. m_asking stops a second
// press from opening another approval while one is pending.
void DiscountModal::_apply() {
  const DiscountDraft current = draft();
  if (current.error || current.amount <= 0 || m_asking) return;
  core::AppliedDiscount applied = buildAppliedDiscount(current, core::newUuidV4());
  if (!m_approval->isChecked()) {
    // Callback and discount are both locals by the time of the pop, so the call after it needs
    // nothing from this dialog.
    const OnApply onApply = m_onApply;
    if (auto* nav = Navigator::of(this)) nav->pop();
    if (onApply) onApply(applied);
    return;
  }
  spawn(_showManagerApproval(std::move(applied), current.amount));
}

// The discount comes by value because the wait outlasts _apply, whose locals are gone when the
// answer arrives.
QCoro::Task<> DiscountModal::_showManagerApproval(core::AppliedDiscount discount, double amount) {
  // Taken before the wait, while the dialog certainly exists, so that the code after it can tell
  // whether it still does.
  const LifetimeGuard shown = screenGuard(this);
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  // Set before the approval opens, so that _apply already refuses further presses while the
  // manager is deciding.
  m_asking = true;
  ManagerApproval request{.title = l10n.text(kManagerApproval),
                          .message = l10n.text(kApprovalLine).arg(money(amount)),
                          .icon = ui_kit::Icon::localOffer};
  auto asking = ManagerApprovalModal::open(this, m_consumer.container(), request);
  const std::optional<core::User> approver = co_await std::move(asking);
  // No member may be touched before this check: if the dialog went away during the wait, even
  // resetting m_asking would write to a dead object.
  if (!shown) co_return;
  m_asking = false;
  // Without an approver nothing is applied and the dialog stays open with its entry. m_asking is
  // already cleared, so the cashier can press apply again or untick the box.
  if (!approver) co_return;
  discount.approvedBy = approver->name;
  // Same order as in _apply: copy, pop, then call. The discount lives in the coroutine's own
  // frame, so it stays valid after the pop.
  const OnApply onApply = m_onApply;
  if (auto* nav = Navigator::of(this)) nav->pop();
  if (onApply) onApply(discount);
}

}  // namespace cashier

#include "moc_discount_modal.cpp"
