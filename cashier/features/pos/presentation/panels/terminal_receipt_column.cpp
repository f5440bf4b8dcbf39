/*
 * Shows one order as a vertical stack of widgets built once and refilled on each setInputs(). That
 * call stores the inputs, refreshes the shared ReceiptLook, swaps the header slot, then flattens
 * the guest groups into rows for the list model and derives the footer from the same inputs. The
 * look comes first because row and panel sizes are computed from its scale. Taps change nothing
 * here: they run the callbacks held in the inputs, and the caller answers with new inputs.
 * Settings, colour and parent changes replay the stored inputs, while the event filter keeps the
 * rows as wide as the viewport.
 */
#include "cashier/features/pos/presentation/panels/terminal_receipt_column.h"

#include <QResizeEvent>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "cashier/features/pos/domain/combo_blocks.h"
#include "cashier/features/pos/domain/kitchen_cancel.h"
#include "cashier/features/pos/presentation/panels/kitchen_badges.h"
#include "cashier/features/pos/presentation/panels/receipt_footer_plan.h"
#include "cashier/features/pos/presentation/panels/receipt_metrics.h"
#include "cashier/features/pos/presentation/panels/receipt_money_footer.h"
#include "cashier/features/pos/presentation/panels/receipt_row_delegate.h"
#include "cashier/features/pos/presentation/panels/receipt_widget_style.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/pos/receipt_texts.h"
#include "core/utils/money.h"
#include "ui_kit/icons.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/receipt_tones.h"

namespace cashier {

namespace {

using namespace receiptTexts;

using ui_kit::ReceiptTones;

QString money(double amount) {
  return QString::fromStdString(core::formatCurrency(amount));
}

// Joins the option names in their stored order, so two modifiers read as "A · B"; an item without
// modifiers gives an empty string.
QString modifiersText(const core::OrderItem& item) {
  QStringList names;
  for (const auto& modifier : item.modifiers) {
    names << QString::fromStdString(modifier.optionName);
  }
  return names.join(QStringLiteral(" · "));
}

}  // namespace

bool TerminalReceiptColumn::Inputs::showsSameAs(const Inputs& other) const {
  // A std::function can be tested for being set but not compared with another, so each action
  // counts only as present or absent. A new callback that changes what is shown has to be added
  // here or to the comparison below.
  const auto actions = [](const Inputs& in) {
    return std::array<bool, 12>{
        bool(in.onExitTakeaway), bool(in.onGroupTap),     bool(in.onLineTap),
        bool(in.lineActions),    bool(in.onDiscount),     bool(in.onSave),
        bool(in.onPay),          bool(in.onPreCheck),     bool(in.onUnfreeze),
        bool(in.onNoteTap),      bool(in.onAddComboCopy), bool(in.onRemoveComboInstance)};
  };
  // The language and the header slot are compared by address, the other fields by value.
  return !selectedLine && !other.selectedLine && l10n == other.l10n &&
         headerSlot == other.headerSlot && header == other.header && groups == other.groups &&
         activeGuest == other.activeGuest && takeawayMode == other.takeawayMode &&
         figures == other.figures && canTakePayment == other.canTakePayment &&
         phase == other.phase && busy == other.busy && unsaved == other.unsaved &&
         readOnly == other.readOnly && note == other.note &&
         bool(onEditComboInstance) == bool(other.onEditComboInstance) &&
         actions(*this) == actions(other);
}

std::optional<int> receiptColumnFixedWidth(double width) {
  // NaN needs its own test because NaN <= 0 is false. The cap on the next line keeps the rounded
  // value within int: 359.6 gives 360, and infinity gives 1000000.
  if (std::isnan(width) || width <= 0) return std::nullopt;
  return static_cast<int>(std::lround(std::min(width, 1e6)));
}

// The order of the addWidget calls is the order on screen. A header slot is not made here;
// setInputs() inserts it at position 0, above the strip.
TerminalReceiptColumn::TerminalReceiptColumn(QWidget* parent)
    : QWidget(parent), m_look(std::make_unique<ReceiptLook>()), m_column(new QVBoxLayout(this)) {
  setAutoFillBackground(true);
  m_column->setContentsMargins(0, 0, 0, 0);
  m_column->setSpacing(0);

  m_strip = new ReceiptHeaderStrip(this);
  m_column->addWidget(m_strip);

  m_takeawayBanner = new QWidget(this);
  m_takeawayBanner->setObjectName(QStringLiteral("terminal-cart-takeaway-mode"));
  auto* bannerRow = new QHBoxLayout(m_takeawayBanner);
  m_takeawayIcon = new ui_kit::IconView(ui_kit::Icon::takeoutDining, 18,
                                        ReceiptTones::takeawayBannerInk(), m_takeawayBanner);
  bannerRow->addWidget(m_takeawayIcon);
  m_takeawayLabel = new QLabel(m_takeawayBanner);
  bannerRow->addWidget(m_takeawayLabel, 1);
  m_exitTakeaway = new ui_kit::PosButton({}, m_takeawayBanner);
  m_exitTakeaway->setObjectName(QStringLiteral("terminal-cart-exit-takeaway"));
  bannerRow->addWidget(m_exitTakeaway);
  m_column->addWidget(m_takeawayBanner);

  m_noteBanner = new QWidget(this);
  m_noteBanner->setObjectName(QStringLiteral("terminal-order-note"));
  // A plain QWidget has no clicked signal, so eventFilter() turns a mouse release on the banner
  // into the note tap.
  m_noteBanner->installEventFilter(this);
  auto* noteRow = new QHBoxLayout(m_noteBanner);
  m_noteIcon =
      new ui_kit::IconView(ui_kit::Icon::stickyNote, 14, ReceiptTones::amberInk(), m_noteBanner);
  noteRow->addWidget(m_noteIcon, 0, Qt::AlignTop);
  m_note = new QLabel(m_noteBanner);
  m_note->setObjectName(QStringLiteral("terminal-order-note-text"));
  m_note->setWordWrap(true);
  m_note->setTextFormat(Qt::PlainText);
  noteRow->addWidget(m_note, 1);
  m_column->addWidget(m_noteBanner);

  m_model = new ReceiptRowModel(this);
  m_lines = new QListView(this);
  m_lines->setObjectName(QStringLiteral("terminal-receipt-lines"));
  m_lines->setModel(m_model);
  m_lines->setItemDelegate(new ReceiptRowDelegate(*m_model, *m_look, m_lines));
  // Headers, lines and panels differ in height, so the view must ask for the size of each row
  // instead of reusing the first one.
  m_lines->setUniformItemSizes(false);
  m_lines->setFrameShape(QFrame::NoFrame);
  m_lines->setSelectionMode(QAbstractItemView::NoSelection);
  m_lines->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  // Rows take the view's width; a sideways bar would only hide the last row.
  m_lines->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Installed after the delegate is set, because eventFilter() casts the view's delegate to
  // ReceiptRowDelegate when the viewport is resized or shown.
  m_lines->viewport()->installEventFilter(this);
  connect(m_lines, &QListView::clicked, this,
          [this](const QModelIndex& index) { onRowClicked(index.row()); });
  m_column->addWidget(m_lines, 1);

  m_empty = new QWidget(this);
  m_empty->setObjectName(QStringLiteral("terminal-receipt-empty"));
  auto* emptyColumn = new QVBoxLayout(m_empty);
  m_emptyTitle = new QLabel(m_empty);
  m_emptyHint = new QLabel(m_empty);
  m_emptyTitle->setAlignment(Qt::AlignCenter);
  m_emptyHint->setAlignment(Qt::AlignCenter);
  emptyColumn->addStretch(1);
  emptyColumn->addWidget(m_emptyTitle);
  emptyColumn->addWidget(m_emptyHint);
  emptyColumn->addStretch(1);
  // The list and this placeholder both have stretch 1; updateRows() shows one and hides the other,
  // so the visible one takes the free height.
  m_column->addWidget(m_empty, 1);

  m_footer = new ReceiptMoneyFooter(this);
  m_column->addWidget(m_footer);

  // Runs the full refresh with default inputs, so the widgets have texts, fonts and colours before
  // the caller supplies an order; the placeholder is shown and the texts are English.
  setInputs({});
}

TerminalReceiptColumn::~TerminalReceiptColumn() = default;

ui_kit::PosButton* TerminalReceiptColumn::leftButton() const {
  // isHidden() reports the button's own hidden flag, so the answer is right even while the column
  // itself is not on screen yet.
  return m_footer->left()->isHidden() ? nullptr : m_footer->left();
}

ui_kit::PosButton* TerminalReceiptColumn::mainButton() const {
  return m_footer->main();
}

// Reads the scale, typography and colours that hold for this widget and restyles the children only
// when one of them differs from m_look or m_lookApplied was cleared.
void TerminalReceiptColumn::applyLook() {
  ReceiptLook& look = *m_look;
  const double scale = s(this, 1);
  ReceiptTypography type = receiptTypography(this);
  const ui_kit::AppColorTokens& scoped = ui_kit::AppColorsScope::of(this);
  const auto width = [this] {
    static_cast<ReceiptRowDelegate*>(m_lines->itemDelegate())
        ->setWidth(m_lines->viewport()->width());
  };
  // Each order change comes through here; sizes and colours seldom change with it.
  if (m_lookApplied && look.k == scale && look.type == type && look.tokens == scoped) {
    // The viewport width is not part of the look, so the delegate gets it even when the styling is
    // skipped.
    width();
    return;
  }
  m_lookApplied = true;
  // m_look is filled in place, so the object handed to the delegate in the constructor stays the
  // same one.
  look.k = scale;
  look.type = type;
  look.tokens = scoped;
  const double k = look.k;
  const ui_kit::AppColorTokens& tokens = look.tokens;
  const bool dark = tokens.brightness == ui_kit::Brightness::dark;

  m_takeawayBanner->layout()->setContentsMargins(qRound(13 * k), qRound(6 * k), qRound(13 * k),
                                                 qRound(6 * k));
  m_takeawayBanner->layout()->setSpacing(qRound(8 * k));
  setReceiptGround(m_takeawayBanner, ReceiptTones::selectedGround(tokens.brightness));
  setReceiptFont(m_takeawayLabel, 13 * k, QFont::ExtraBold);
  setReceiptInk(m_takeawayLabel, dark ? ReceiptTones::selectedInk(tokens.brightness)
                                      : ReceiptTones::takeawayBannerInk());
  m_noteBanner->layout()->setContentsMargins(qRound(13 * k), qRound(8 * k), qRound(13 * k),
                                             qRound(8 * k));
  m_noteBanner->layout()->setSpacing(qRound(8 * k));
  setReceiptGround(this, tokens.surface);
  setReceiptGround(m_noteBanner, dark ? tokens.surfaceAlt : ReceiptTones::noteGround());
  setReceiptFont(m_note, 12 * k, QFont::DemiBold);
  setReceiptInk(m_note, ReceiptTones::amberInk());
  // Caps a long note at three text lines. The font must be set first, since the cap is measured
  // from it: a line spacing of 18 gives 54 pixels.
  m_note->setMaximumHeight(3 * QFontMetrics(m_note->font()).lineSpacing());

  setReceiptFont(m_emptyTitle, 16 * k, QFont::Bold);
  setReceiptInk(m_emptyTitle, ReceiptTones::secondary(tokens));
  setReceiptFont(m_emptyHint, 13 * k, QFont::Normal);
  setReceiptInk(m_emptyHint, ReceiptTones::grey());

  // Setting a palette sends change events, so it is done only when the colour differs or the
  // viewport has no palette of its own. Without the attribute test, a matching colour that is
  // merely inherited would be taken as set.
  QPalette palette = m_lines->viewport()->palette();
  if (palette.color(QPalette::Base) != tokens.surface ||
      !m_lines->viewport()->testAttribute(Qt::WA_SetPalette)) {
    palette.setColor(QPalette::Base, tokens.surface);
    m_lines->viewport()->setPalette(palette);
  }
  width();
}

void TerminalReceiptColumn::setInputs(Inputs inputs) {
  m_inputs = std::move(inputs);
  // Fallback when no language is given. It is static because m_look keeps its address after this
  // call returns; a language passed in must likewise outlive its use by the column.
  static const AppLocalizationsEn english;
  const AppLocalizations& l10n = m_inputs.l10n ? *m_inputs.l10n : english;
  m_look->l10n = &l10n;
  // Must run before the steps below: they read the scale k, and the row panels are measured with
  // it.
  applyLook();
  const double k = m_look->k;

  // A different slot deletes the old one, so the caller must not use a replaced slot again.
  // Passing the same pointer leaves the widget in place, and null removes it. m_headerSlot is a
  // QPointer, so a slot destroyed elsewhere reads as null here.
  if (m_headerSlot != m_inputs.headerSlot) {
    delete m_headerSlot;
    m_headerSlot = m_inputs.headerSlot;
    if (m_headerSlot) m_column->insertWidget(0, m_headerSlot);
  }
  m_strip->setInputs(m_inputs.header);

  m_takeawayBanner->setVisible(m_inputs.takeawayMode);
  m_takeawayLabel->setText(l10n.text(kTakeaway));
  m_exitTakeaway->setOptions({.label = l10n.text(kDineIn),
                              .onPressed = m_inputs.onExitTakeaway,
                              .icon = ui_kit::Icon::undo,
                              .color = ReceiptTones::green(),
                              .height = 48 * k,
                              .fontSize = 14 * k});
  // A note of blanks only trims to nothing and hides the banner.
  const QString note = m_inputs.note.trimmed();
  m_note->setText(note);
  m_noteBanner->setVisible(!note.isEmpty());
  const Qt::CursorShape noteCursor = m_inputs.onNoteTap ? Qt::PointingHandCursor : Qt::ArrowCursor;
  if (m_noteBanner->cursor().shape() != noteCursor) m_noteBanner->setCursor(noteCursor);

  updateRows(l10n);
  updateFooter(l10n);
}

// Works in two passes: first it lists all rows and builds the panels for some of them, then it
// applies the rows to the model and attaches each panel by row id. A panel cannot be attached
// earlier, because its model index does not exist yet.
void TerminalReceiptColumn::updateRows(const AppLocalizations& l10n) {
  const double k = m_look->k;
  std::vector<ReceiptRow> rows;
  // The panels of the rows that hold one, in the order of their rows.
  std::vector<std::pair<std::string, QWidget*>> panels;
  bool hasLines = false;
  const auto lineOf = [](const GuestGroupLine& line) -> const core::OrderItem& {
    return line.item;
  };
  const auto lineRow = [&](const GuestGroupLine& line, size_t g, bool inCombo) {
    const core::OrderItem& item = line.item;
    const std::optional<std::string> kitchen = lineKitchenStatus(item);
    const std::string note =
        QString::fromStdString(item.note.value_or(std::string())).trimmed().toStdString();
    // The id comes from the item and not from its position, so a line remains the same row when
    // lines before it are removed; the key and index do follow the position in the cart. With no
    // line selected, the comparison with the index is false for every row.
    return ReceiptRow{
        .id = "line:" + item.id,
        .kind = ReceiptRowKind::line,
        .title = QString::fromStdString(item.productName),
        .amount = QString::fromStdString(lineTotalLabel(item)),
        .key = QStringLiteral("terminal-cart-line-") + QString::number(line.index),
        .group = g,
        .detail = QString::fromStdString(lineQuantityPriceLabel(item)),
        .kitchenStatus = kitchen,
        .kitchenLabel = kitchen ? kitchenStatusLabel(l10n, *kitchen) : QString(),
        .modifiers = modifiersText(item),
        .note = QString::fromStdString(note),
        .index = line.index,
        .selected = m_inputs.selectedLine == line.index,
        .inCombo = inCombo,
    };
  };
  // Adds the panel row directly below a selected line. The argument may refer to the last element
  // of rows, so it must not be read after the push_back below, which can move the vector's
  // storage.
  const auto addActions = [&](const ReceiptRow& line) {
    if (!line.selected || !m_inputs.lineActions) return;
    QWidget* built = m_inputs.lineActions(line.index);
    // A builder that returns null leaves the line without a panel row.
    if (!built) return;
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("terminal-cart-line-actions"));
    auto* box = new QVBoxLayout(holder);
    // Inside a combo the panel is indented further to stay within the block. At k = 1 the left and
    // right margins are 33 and 20, against 13 and 14 for a plain line.
    const int card = line.inCombo ? qRound(6 * k) + qRound(14 * k) : 0;
    box->setContentsMargins(card + qRound(13 * k), 0,
                            qRound(14 * k) + (line.inCombo ? qRound(6 * k) : 0), qRound(10 * k));
    box->addWidget(built);
    // Keeps the built panel at the top if the row is taller than the panel needs.
    box->addStretch(1);
    rows.push_back({.id = "actions:" + line.id,
                    .kind = ReceiptRowKind::actions,
                    .group = line.group,
                    .index = line.index,
                    .inCombo = line.inCombo,
                    .widgetHeight = holder->sizeHint().height()});
    // Reads the id from the row just added, since the line reference may no longer be valid here.
    panels.emplace_back(rows.back().id, holder);
  };
  // One of the three actions is enough to give each combo its row of buttons.
  const bool comboButtons =
      m_inputs.onAddComboCopy || m_inputs.onRemoveComboInstance || m_inputs.onEditComboInstance;

  for (size_t g = 0; g < m_inputs.groups.size(); ++g) {
    const GuestGroup& group = m_inputs.groups[g];
    const size_t groupStart = rows.size();
    const bool takeaway = group.kind == GuestGroupKind::takeaway;
    // A group that is neither takeaway nor tied to a guest number gets no header; its lines start
    // straight away.
    if (takeaway || group.guestNo) {
      // In takeaway mode only the takeaway header is active, even if activeGuest still names a
      // guest.
      rows.push_back({
          .id =
              takeaway ? std::string("group:takeaway") : "group:" + std::to_string(*group.guestNo),
          .kind = ReceiptRowKind::header,
          .title =
              takeaway ? l10n.text(kTakeaway) : l10n.text(kGuest) + QString::number(*group.guestNo),
          .amount = money(guestGroupSum(group)),
          .key = QStringLiteral("guest-group-sum"),
          .active = takeaway ? m_inputs.takeawayMode
                             : !m_inputs.takeawayMode && m_inputs.activeGuest == group.guestNo,
          .takeawayGroup = takeaway,
          .group = g,
      });
    }
    for (const auto& block : comboBlocks(group.lines, lineOf)) {
      const bool combo = block.comboName.has_value();
      if (combo) {
        // The combo row stands for its first line: that cart index goes into its key and is what a
        // tap on it reports.
        const size_t first = block.rows.front().index;
        rows.push_back({
            .id = "combo:" + *block.instanceId(),
            .kind = ReceiptRowKind::combo,
            .title = QString::fromStdString(*block.comboName),
            .amount = money(comboBlockSum(block, lineOf)),
            .key = QStringLiteral("cart-combo-") + QString::number(first),
            .group = g,
            .index = first,
            .inCombo = true,
        });
        if (comboButtons) {
          QWidget* buttons = comboActions({first, *block.instanceId(), block.copies()},
                                          {.onAdd = m_inputs.onAddComboCopy,
                                           .onRemove = m_inputs.onRemoveComboInstance,
                                           .onEdit = m_inputs.onEditComboInstance},
                                          l10n, this);
          // The margins must be set before sizeHint() is read below, or the row would be too low
          // for the buttons. At k = 1 they are 19, 2, 22 and 6.
          buttons->layout()->setContentsMargins(qRound(6 * k) + qRound(13 * k), qRound(2 * k),
                                                qRound(6 * k) + qRound(16 * k), qRound(6 * k));
          rows.push_back({.id = "combo-buttons:" + *block.instanceId(),
                          .kind = ReceiptRowKind::comboControls,
                          .group = g,
                          .index = first,
                          .inCombo = true,
                          .widgetHeight = buttons->sizeHint().height()});
          panels.emplace_back(rows.back().id, buttons);
        }
      }
      for (const auto& line : block.rows) {
        hasLines = true;
        rows.push_back(lineRow(line, g, combo));
        addActions(rows.back());
      }
      // The last row may be the selected line's panel rather than the line itself, so the end is
      // marked only after all rows of the block are added.
      if (combo) rows.back().blockEnd = true;
    }
    // An empty group without a header adds no row. Without this test the mark would land on the
    // previous group's last row, or back() would be called on an empty vector.
    if (rows.size() > groupStart) rows.back().groupEnd = true;
  }
  // From here the rows have model indexes, which setIndexWidget() below needs.
  m_model->apply(rows);
  for (auto& [id, panel] : panels) {
    for (int r = 0; r < m_model->rowCount(); ++r) {
      if (m_model->at(r).id != id) continue;
      // The view owns it from here and drops the one it replaces.
      m_lines->setIndexWidget(m_model->index(r, 0), panel);
      // Clears the entry in panels itself, as the binding is a reference. The delete after the
      // loop then frees only a panel whose row was not found.
      panel = nullptr;
      break;
    }
    delete panel;
  }
  // The one going hides first: the one coming is then laid out once, in its
  // whole room, rather than in half of it and again when the other goes.
  QWidget* const coming = hasLines ? static_cast<QWidget*>(m_lines) : m_empty;
  QWidget* const going = hasLines ? m_empty : static_cast<QWidget*>(m_lines);
  going->setVisible(false);
  coming->setVisible(true);
  m_emptyTitle->setText(l10n.text(kCartEmpty));
  m_emptyHint->setText(l10n.text(kTapProduct));
}

void TerminalReceiptColumn::updateFooter(const AppLocalizations& l10n) {
  bool hasLines = false;
  // One non-empty group is enough; groups that hold no lines do not count as an order with lines.
  for (const auto& group : m_inputs.groups) hasLines = hasLines || !group.lines.empty();
  // The plan is told only which actions exist, along with the order's state; the callbacks
  // themselves go to present() below.
  const ReceiptFooterPlan plan =
      receiptFooterPlan(l10n, {.readOnly = m_inputs.readOnly,
                               .canTakePayment = m_inputs.canTakePayment,
                               .hasDiscountAction = bool(m_inputs.onDiscount),
                               .hasSaveAction = bool(m_inputs.onSave),
                               .hasPayAction = bool(m_inputs.onPay),
                               .hasPreCheckAction = bool(m_inputs.onPreCheck),
                               .hasUnfreezeAction = bool(m_inputs.onUnfreeze),
                               .phase = m_inputs.phase,
                               .inFlight = m_inputs.busy,
                               .dirty = m_inputs.unsaved,
                               .hasLines = hasLines});
  m_footer->present(l10n, m_inputs.figures, plan,
                    {.onDiscount = m_inputs.onDiscount,
                     .onSave = m_inputs.onSave,
                     .onPay = m_inputs.onPay,
                     .onPreCheck = m_inputs.onPreCheck,
                     .onUnfreeze = m_inputs.onUnfreeze},
                    m_look->type, m_look->k, m_look->tokens);
}

void TerminalReceiptColumn::onRowClicked(int row) {
  // Guards against a row number outside the current model, such as -1 from an invalid index.
  if (row < 0 || row >= m_model->rowCount()) return;
  // A copy, because the tap may lead to setInputs(), which applies new rows to the model while
  // this method is still running.
  const ReceiptRow item = m_model->at(row);
  switch (item.kind) {
    case ReceiptRowKind::combo:
      if (m_inputs.onLineTap) {
        // Calls a copy: new inputs replace m_inputs, which would otherwise destroy the function
        // while it runs. A combo row reports its first index on each tap and does not toggle.
        const auto tap = m_inputs.onLineTap;
        tap(item.index);
      }
      return;
    case ReceiptRowKind::header:
      // The group number was stored when the rows were built, so it is checked against the current
      // groups before use. The group is copied too, so the reference passed to the tap stays valid
      // if the inputs are replaced.
      if (m_inputs.onGroupTap && item.group < m_inputs.groups.size()) {
        // The tap may hand the column new inputs.
        const auto tap = m_inputs.onGroupTap;
        const GuestGroup group = m_inputs.groups[item.group];
        tap(group);
      }
      return;
    case ReceiptRowKind::line:
      if (m_inputs.onLineTap) {
        const auto tap = m_inputs.onLineTap;
        tap(item.selected ? std::nullopt : std::optional<size_t>(item.index));
      }
      return;
    case ReceiptRowKind::comboControls:
    case ReceiptRowKind::actions:
      // These rows are covered by their own widgets, whose buttons do the work; a click on the row
      // itself does nothing.
      return;
  }
}

bool TerminalReceiptColumn::event(QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == PosSettingsChangeEvent::type() || type == ui_kit::AppColorsScope::changeEventType() ||
      type == QEvent::ParentChange) {
    // Sizes and colours are read again; the rows' heights follow them.
    m_lookApplied = false;
    // The parameter is taken by value, so the inputs move out and back in without loss. The replay
    // also calls lineActions again, which builds a new panel for the selected line.
    setInputs(std::move(m_inputs));
  }
  return QWidget::event(event);
}

// Serves two watched objects, the list's viewport and the note banner. The banner's filter is
// installed before the list exists, which is why m_lines starts as null and is tested first.
bool TerminalReceiptColumn::eventFilter(QObject* watched, QEvent* event) {
  // Wrapped modifiers and notes take another height in another width only: a
  // viewport that grew or shrank in height keeps its rows' heights. The rows'
  // width is compared, not the event's old size, and a show is looked at too:
  // a list narrowed by its scroll bar while it was hidden, or while being
  // shown, tells of the new width with no resize or with one from that width,
  // and its rows and the combo's buttons stayed as wide as the view.
  if (m_lines && watched == m_lines->viewport() &&
      (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
    auto* delegate = static_cast<ReceiptRowDelegate*>(m_lines->itemDelegate());
    if (delegate->width() != m_lines->viewport()->width()) {
      delegate->setWidth(m_lines->viewport()->width());
      // Lays the items out again at the new width, so wrapped texts get fresh row heights.
      m_lines->doItemsLayout();
    }
  }
  if (watched == m_noteBanner && event->type() == QEvent::MouseButtonRelease &&
      m_inputs.onNoteTap) {
    // A copy again, since the tap may replace m_inputs. Returning true ends the release here;
    // without a note action it takes the normal path.
    const auto tap = m_inputs.onNoteTap;
    tap();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace cashier

#include "moc_terminal_receipt_column.cpp"
