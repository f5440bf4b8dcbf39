/*
 * Lets one option be picked for each slot of a combo and reports the picks through a callback. The
 * picks live in _selected, keyed by slot id: the constructor seeds them with _initialFor(), and a
 * tap on a row reaches choose(), which replaces the entry. Both then call showChoice(), which
 * redraws the marks, the surcharge and the confirm button from _selected, so no widget keeps a
 * choice of its own. Prices are shown as differences from each slot's default option, not as full
 * amounts.
 */
#include "cashier/features/pos/presentation/modals/combo_modal.h"
#include "cashier/core/ui/fitted_scroll_area.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "cashier/core/ui/scaled_size.h"
#include "core/utils/money.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/status_tones.h"

// Nothing here declares Qt slots; the macro would eat the combo's field.
#undef slots

namespace cashier {

namespace {

constexpr int kWideWidth = 560;
constexpr qreal kRadius = 16;
// The combo dialog speaks Uzbek in every language.
const QString kAddToCart = QStringLiteral("Savatga qo'shish");
const QString kSoldOut = QStringLiteral(" — tugadi");

}  // namespace

QString comboPriceDifferenceText(double difference) {
  // A difference that is not a number is not 0 either, and is shown.
  if (difference == 0) return {};
  if (difference > 0)
    return QStringLiteral("+") + QString::fromStdString(core::moneyInputText(difference));
  // The amount is negated so that the sign is written once: -2000 becomes the minus sign followed
  // by the text of 2000.
  return QStringLiteral("\u2212") + QString::fromStdString(core::moneyInputText(-difference));
}

// A total below 0 reads "Ustamasiz" as well: picks that come to -500 show no discount here,
// although their rows show the single differences.
QString comboExtraText(double extra) {
  if (extra > 0)
    return QStringLiteral("Ustama: +") + QString::fromStdString(core::moneyInputText(extra));
  return QStringLiteral("Ustamasiz");
}

ComboModal::_SlotSection::_SlotSection(ComboModal& modal, const core::ComboSlot& slot)
    : QWidget(&modal) {
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(&modal);
  const auto s = [&modal](qreal v) { return qRound(scaledSize(&modal, v)); };
  setObjectName(QStringLiteral("combo-slot-") + QString::fromStdString(slot.id));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, s(14));
  column->setSpacing(s(8));
  QString heading = QString::fromStdString(slot.name);
  if (slot.quantity >= 2) heading += QStringLiteral(" × ") + QString::number(slot.quantity);
  column->addWidget(ui_kit::styledLabel(heading, s(15), QFont::Bold, colors.textPrimary));
  for (const core::ComboSlotOption& option : slot.options) {
    // Availability is asked once here, for the look of the row and whether it is active. choose()
    // asks again at the tap, so a product that ran out while the dialog was open is still refused.
    const bool canHave = modal.canHave(option);
    auto* row = new ChoiceRow(
        {.radius = scaledSize(&modal, 10), .borderWidth = 1.5, .chosenBorderWidth = 2},
        [&modal, slot, option] { modal.choose(slot, option); }, &modal);
    row->setObjectName(QStringLiteral("combo-option-") + QString::fromStdString(option.id));
    row->setActive(canHave);
    row->content()->setContentsMargins(s(12), s(10), s(12), s(10));
    row->content()->setSpacing(s(12));
    auto* mark = new ChoiceMarker(ChoiceMarker::Shape::radio, s(20), 0);
    QString label = QString::fromStdString(option.displayName());
    if (!canHave) label += kSoldOut;
    auto* name = ui_kit::styledLabel(label, s(15), QFont::Normal,
                                     canHave ? colors.textPrimary : colors.textMuted);
    name->setWordWrap(true);
    row->content()->addWidget(mark);
    row->content()->addWidget(name, 1);
    // With a default of 3000, an option of 5000 shows +2000 and one of 1000 shows a minus and
    // 2000. The default itself comes to 0 and gets no price label.
    const double difference = option.priceDelta - _baseDeltaOf(slot);
    const QString differenceText = comboPriceDifferenceText(difference);
    if (!differenceText.isEmpty()) {
      auto* price = ui_kit::styledLabel(
          differenceText, s(14), QFont::DemiBold,
          difference > 0 ? ui_kit::StatusTones::actionGreen() : ui_kit::StatusTones::green().text);
      price->setObjectName(QStringLiteral("combo-option-price-") +
                           QString::fromStdString(option.id));
      row->content()->addWidget(price);
    }
    // Labels and marker let the mouse through, so a press anywhere on the row reaches the row
    // itself. This has to follow the last addWidget() on the row, or a child added later would be
    // left out.
    for (QWidget* inside : row->findChildren<QWidget*>()) {
      inside->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    column->addWidget(row);
    m_rows[option.id] = row;
    m_marks[option.id] = mark;
  }
}

// Sets every row, not just the new one, so the former choice loses its mark. With no choice all
// rows are cleared.
void ComboModal::_SlotSection::showChoice(const std::optional<core::ComboSlotOption>& chosen) {
  for (auto& [id, row] : m_rows) {
    const bool on = chosen && chosen->id == id;
    row->setChosen(on);
    m_marks[id]->setChosen(on);
  }
}

ComboModal::ComboModal(core::Combo combo, core::ProductAvailability isAvailable,
                       OnConfirm onConfirm,
                       std::optional<std::map<std::string, std::string>> previousPicks,
                       std::optional<QString> confirmLabel, QWidget* parent)
    : FramedDialogPanel(kWideWidth, kRadius, parent),
      m_combo(std::move(combo)),
      m_isAvailable(std::move(isAvailable)),
      m_onConfirm(std::move(onConfirm)),
      m_previousPicks(std::move(previousPicks)) {
  setObjectName(QStringLiteral("combo-modal"));
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
  const auto s = [this](qreal v) { return qRound(scaledSize(this, v)); };
  // A slot in which nothing can be had gets no entry. With three slots and one of them sold out,
  // _selected holds two, and _complete() stays false.
  for (const core::ComboSlot& slot : m_combo.slots) {
    if (auto start = _initialFor(slot)) _selected[slot.id] = *start;
  }

  m_column = new QVBoxLayout(this);
  m_column->setSpacing(s(12));
  m_column->addLayout(orderDialogHeader(this, QString::fromStdString(m_combo.name),
                                        QStringLiteral("combo-modal-cancel")));

  auto* list = new QWidget;
  list->setAutoFillBackground(false);
  auto* sections = new QVBoxLayout(list);
  sections->setContentsMargins(0, 0, 0, 0);
  sections->setSpacing(0);
  for (const core::ComboSlot& slot : m_combo.slots) {
    auto* section = new _SlotSection(*this, slot);
    sections->addWidget(section);
    m_sections[slot.id] = section;
  }
  auto* scroll = new FittedScrollArea(list);
  m_column->addWidget(scroll, 1);

  auto* footer = new QHBoxLayout;
  footer->setSpacing(s(12));
  m_extra = ui_kit::styledLabel({}, s(15), QFont::DemiBold, colors.textSecondary);
  m_extra->setObjectName(QStringLiteral("combo-modal-extra"));
  m_extra->setWordWrap(true);
  footer->addWidget(m_extra, 1);
  m_confirm = new ui_kit::PosButton({.label = confirmLabel.value_or(kAddToCart), .height = 48});
  m_confirm->setObjectName(QStringLiteral("combo-modal-confirm"));
  // The label is read whole; the surcharge wraps instead.
  m_confirm->setMinimumWidth(m_confirm->sizeHint().width());
  footer->addWidget(m_confirm);
  m_column->addLayout(footer);
  // These two calls come last: frameChanged() needs m_column, and showChoice() needs the sections,
  // the surcharge label and the confirm button.
  frameChanged(frame());
  showChoice();
}

// Without an availability function nothing can be had, so all rows are inactive and no slot gets a
// choice.
bool ComboModal::canHave(const core::ComboSlotOption& option) const {
  return m_isAvailable && m_isAvailable(option.productId);
}

// Take options A (sold out), B and C, with C the default. A previous pick of A gives A, because
// the picks are matched by id without asking canHave(). With no previous pick the answer is C, or
// B if C is sold out too. A pick whose id is no longer among the options is passed over in the
// same way.
std::optional<core::ComboSlotOption> ComboModal::_initialFor(const core::ComboSlot& slot) const {
  std::optional<core::ComboSlotOption> firstAvailable;
  for (const core::ComboSlotOption& option : slot.options) {
    if (canHave(option)) {
      firstAvailable = option;
      break;
    }
  }
  if (!firstAvailable) return std::nullopt;
  if (m_previousPicks) {
    const auto pick = m_previousPicks->find(slot.id);
    if (pick != m_previousPicks->end()) {
      for (const core::ComboSlotOption& option : slot.options) {
        if (option.id == pick->second) return option;
      }
    }
  }
  const auto fallback = core::defaultOptionOf(slot);
  if (fallback && canHave(*fallback)) return fallback;
  return firstAvailable;
}

// Comparing the counts is enough because the keys come only from this combo's slots, through the
// constructor and choose(), and entries are never removed. A combo without slots is complete from
// the start.
bool ComboModal::_complete() const {
  return _selected.size() == m_combo.slots.size();
}

// A slot without a default counts from 0, so its options show their whole priceDelta.
double ComboModal::_baseDeltaOf(const core::ComboSlot& slot) {
  const auto fallback = core::defaultOptionOf(slot);
  return fallback ? fallback->priceDelta : 0;
}

// Slots without a choice add nothing. If one slot goes from a default of 0 to 3000 and another
// from 2000 to 1000, the sum is 3000 - 1000 = 2000.
double ComboModal::_extra() const {
  double extra = 0;
  for (const core::ComboSlot& slot : m_combo.slots) {
    const auto chosen = _selected.find(slot.id);
    if (chosen != _selected.end()) extra += chosen->second.priceDelta - _baseDeltaOf(slot);
  }
  return extra;
}

void ComboModal::choose(const core::ComboSlot& slot, const core::ComboSlotOption& option) {
  if (!canHave(option)) return;
  _selected[slot.id] = option;
  showChoice();
}

void ComboModal::showChoice() {
  for (const core::ComboSlot& slot : m_combo.slots) {
    const auto chosen = _selected.find(slot.id);
    m_sections[slot.id]->showChoice(chosen != _selected.end()
                                        ? std::optional<core::ComboSlotOption>(chosen->second)
                                        : std::nullopt);
  }
  const double extra = _extra();
  m_extra->setText(comboExtraText(extra));
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
  QPalette palette = m_extra->palette();
  palette.setColor(QPalette::WindowText,
                   extra > 0 ? ui_kit::StatusTones::actionGreen() : colors.textMuted);
  m_extra->setPalette(palette);
  // The present options are read, changed and set back, so the label and height given in the
  // constructor survive. The action is emptied first and given again only when every slot is
  // filled.
  auto options = m_confirm->options();
  options.onPressed = {};
  if (_complete()) {
    // A copy: the caller closes the dialog with it as its value.
    options.onPressed = [this] {
      const ComboSelection chosen = _selected;
      if (m_onConfirm) m_onConfirm(chosen);
    };
  }
  m_confirm->setOptions(std::move(options));
}

void ComboModal::frameChanged(const DialogFrame& frame) {
  const int inset = frame.narrow ? 16 : 24;
  m_column->setContentsMargins(inset, inset, inset, inset);
}

}  // namespace cashier
