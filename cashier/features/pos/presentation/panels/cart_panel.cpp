/*
 * Shows the current order as a column: header, owner and note strips, the rows or an empty state,
 * and the totals. setInputs stores a new snapshot, refreshes the settings, the scale and the phone
 * flag, and rebuilds each block from them. The row view's callbacks are made once in the
 * constructor and read those members when they run, so they work with the latest snapshot. User
 * actions leave through the functions in the inputs, and the panel shows their effect only when
 * the next setInputs brings it.
 */
#include "cashier/features/pos/presentation/panels/cart_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "cashier/features/pos/domain/combo_blocks.h"
#include "cashier/features/pos/presentation/panels/cart_panel_rows.h"
#include "cashier/features/settings/domain/pos_settings.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/pos/cart_texts.h"
#include "core/utils/money.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/cart_tones.h"
#include "ui_kit/elided_label.h"
#include "ui_kit/icons.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/pos_modal_tones.h"

namespace cashier {

namespace {

using ui_kit::CartTones;
using ui_kit::Icon;

using namespace cartTexts;

QString money(double amount) {
  return QString::fromStdString(core::formatCurrency(amount));
}

QFont sized(const QFont& base, double pixels, int weight = QFont::Normal) {
  QFont font = base;
  // QFont refuses a pixel size of zero or less, so a tiny scale still ends at 1.
  font.setPixelSize(qMax(1, qRound(pixels)));
  font.setWeight(static_cast<QFont::Weight>(weight));
  return font;
}

void paintWith(QWidget* widget, const QColor& ink) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, ink);
  widget->setPalette(palette);
}

QLabel* label(QWidget* parent, const QString& text, const QFont& font, const QColor& ink) {
  auto* made = new QLabel(text, parent);
  made->setFont(font);
  paintWith(made, ink);
  return made;
}

// Empties a holder before it is filled again. The layout must go too, because a widget that still
// has one does not accept another, and the new children would be left without a layout. Deletion
// is immediate, so no pointer to an earlier child may be kept across a rebuild.
void clear(QWidget* holder) {
  qDeleteAll(holder->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
  delete holder->layout();
}

// Widgets made under a holder already shown stay hidden until told.
void showMade(QWidget* holder) {
  for (auto* child : holder->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) child->show();
}

// A band in one colour, tapped as a whole when it has an action.
class Strip : public QWidget {
 public:
  using QWidget::QWidget;
  // An empty function makes the strip a plain band: the arrow cursor returns and a release does
  // nothing.
  void set(QColor ground, std::function<void()> tap) {
    m_ground = ground;
    m_tap = std::move(tap);
    setCursor(m_tap ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_ground);
    p.drawRoundedRect(QRectF(rect()), 8, 8);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    QWidget::mouseReleaseEvent(event);
    // A release outside the strip cancels the tap, as on an ordinary button.
    if (m_tap && rect().contains(event->position().toPoint())) {
      // The copy keeps the function alive while it runs: the tap may lead to new inputs, which
      // replace m_tap or delete this strip. For the same reason nothing touches the strip after
      // the call.
      const auto tap = m_tap;
      tap();
    }
  }

 private:
  QColor m_ground = Qt::transparent;
  std::function<void()> m_tap;
};

}  // namespace

// Builds the fixed frame of the column once; later calls only fill it. The settings start as a
// default object, so the row callbacks never meet a null pointer before the first setInputs.
CartPanel::CartPanel(QWidget* parent)
    : QWidget(parent), m_settings(std::make_shared<const PosSettings>()) {
  setObjectName(QStringLiteral("cart-panel"));
  m_column = new QVBoxLayout(this);
  m_column->setSpacing(0);
  m_header = new QWidget(this);
  m_header->setObjectName(QStringLiteral("cart-header"));
  m_column->addWidget(m_header);
  auto* rule = new QWidget(this);
  rule->setObjectName(QStringLiteral("cart-header-rule"));
  rule->setFixedHeight(1);
  rule->setAutoFillBackground(true);
  m_column->addWidget(rule);
  m_owner = new Strip(this);
  m_owner->setObjectName(QStringLiteral("cart-owner"));
  m_column->addWidget(m_owner);
  m_note = new Strip(this);
  m_note->setObjectName(QStringLiteral("cart-note"));
  m_column->addWidget(m_note);
  // The view takes two functions: one makes the widget of a row, the other estimates its height
  // without making one. Both must use the same settings, scale and phone flag, or the estimates
  // would not match the widgets.
  m_lines = new CartRowsView(
      [this](const CartListRow& row) -> QWidget* {
        static const AppLocalizationsEn english;
        const AppLocalizations& l10n = m_inputs.l10n ? *m_inputs.l10n : english;
        CartRowCalls calls{
            .step =
                [this](size_t i, int by) {
                  // Each handler looks up its function at the moment of the call and copies it
                  // first. The call may replace m_inputs, and with it the function that is still
                  // running.
                  if (auto f = m_inputs.onUpdateQuantity) f(i, by);
                },
            .editQuantity =
                [this](size_t i) {
                  if (auto f = m_inputs.onEditQuantity) f(i);
                },
            .editWeight =
                [this](size_t i) {
                  if (auto f = m_inputs.onEditWeight) f(i);
                },
            .toggleTakeaway =
                [this](size_t i) {
                  if (auto f = m_inputs.onToggleTakeaway) f(i);
                },
            .remove =
                [this](size_t i) {
                  if (auto f = m_inputs.onRemoveItem) f(i);
                },
            .note =
                [this](size_t i) {
                  if (auto f = m_inputs.onItemNote) f(i);
                },
            .tap =
                [this](size_t i) {
                  auto f = m_inputs.onLineTap;
                  if (!f) return;
                  f(m_inputs.selectedLine == i ? std::nullopt : std::optional<size_t>(i));
                },
            .comboAdd =
                [this](const std::string& id) {
                  if (auto f = m_inputs.onAddComboCopy) f(id);
                },
            .comboRemove =
                [this](const std::string& id) {
                  if (auto f = m_inputs.onRemoveComboInstance) f(id);
                },
            .comboEdit =
                [this](const std::string& id) {
                  if (auto f = m_inputs.onEditComboInstance) f(id);
                },
        };
        return makeCartRowWidget(row, l10n, *m_settings, m_scale, m_phone, calls);
      },
      [this](const CartListRow& row) {
        return estimateCartRowHeight(row, *m_settings, m_scale, m_phone);
      },
      this);
  m_column->addWidget(m_lines, 1);
  m_empty = new QWidget(this);
  m_empty->setObjectName(QStringLiteral("cart-empty"));
  // The list and the empty state both stretch, but buildRows shows only one of them, so that one
  // gets all the free height.
  m_column->addWidget(m_empty, 1);
  m_money = new QWidget(this);
  m_money->setObjectName(QStringLiteral("cart-money"));
  m_column->addWidget(m_money);
  // Comes last because it fills the holders created above; the panel starts out as an empty order.
  setInputs({});
}

// No value means the panel has no width of its own, as with an infinite, zero or negative setting.
// The size hint then stays the layout's, and the left border and its margin pixel are left out.
std::optional<int> CartPanel::askedWidth() const {
  const double width = s(this, ps(this).cartWidth);
  if (!std::isfinite(width) || width <= 0) return std::nullopt;
  return qRound(width);
}

QSize CartPanel::sizeHint() const {
  QSize hint = QWidget::sizeHint();
  if (const auto width = askedWidth()) hint.setWidth(*width);
  return hint;
}

// The one-pixel border on the left belongs to a panel with its own width. setInputs reserves that
// pixel in the left margin, so the content does not cover it.
void CartPanel::paintEvent(QPaintEvent*) {
  if (!askedWidth()) return;
  QPainter p(this);
  p.fillRect(QRect(0, 0, 1, height()), ui_kit::AppColors::of(this).border);
}

// Takes a whole new snapshot. The settings, scale and phone flag must be refreshed before
// buildRows, since the row callbacks read them from the members.
void CartPanel::setInputs(Inputs inputs) {
  m_inputs = std::move(inputs);
  static const AppLocalizationsEn english;
  const AppLocalizations& l10n = m_inputs.l10n ? *m_inputs.l10n : english;
  const double k = s(this, 1);
  m_settings = std::make_shared<const PosSettings>(ps(this));
  m_scale = k;
  m_phone = isPhone(this);
  // At scale 1.25 the side margins are 15 and the upper and lower ones 10; with its own width the
  // panel gets 16 on the left.
  m_column->setContentsMargins((askedWidth() ? 1 : 0) + qRound(12 * k), qRound(8 * k),
                               qRound(12 * k), qRound(8 * k));
  if (auto* rule = findChild<QWidget*>(QStringLiteral("cart-header-rule"))) {
    QPalette palette = rule->palette();
    palette.setColor(QPalette::Window, ui_kit::AppColors::of(this).divider);
    rule->setPalette(palette);
  }
  buildHeader(l10n);
  buildStrips(l10n);
  buildRows();
  buildTotals(l10n);
  // Showing the children does not show a holder that was hidden on purpose: an empty strip or
  // totals block stays hidden.
  for (QWidget* holder : {m_header, m_owner, m_note, m_empty, m_money}) showMade(holder);
  updateGeometry();
  update();
}

// A dine-in order with lines gets two tabs; any other order gets a title, with a count beside it
// once there are lines.
void CartPanel::buildHeader(const AppLocalizations& l10n) {
  clear(m_header);
  const double k = s(this, 1);
  const auto tokens = ui_kit::AppColors::of(this);
  auto* row = new QHBoxLayout(m_header);
  row->setContentsMargins(0, 0, 0, qRound(8 * k));
  row->setSpacing(qRound(8 * k));
  const auto& lines = m_inputs.lines;
  const bool tabbed = m_inputs.orderType == core::OrderType::dineIn && !lines.empty();
  if (tabbed) {
    // The counts are lines, not quantities: five lines of which two are takeaway give 3 and 2,
    // whatever their amounts.
    size_t away = 0;
    for (const auto& line : lines) away += line.takeaway ? 1 : 0;
    const auto tab = [&](CartTab which, const LocalizedText& name, size_t count, const char* key) {
      const bool current = m_inputs.cartTab == which;
      auto* button = new ui_kit::PosButton(
          {.label = l10n.text(name) + QStringLiteral("  ") + QString::number(count),
           .onPressed =
               [this, which] {
                 if (auto f = m_inputs.onCartTab) f(which);
               },
           .color = CartTones::green(),
           .height = 40 * k,
           .outlined = !current,
           .fontSize = 14 * k},
          m_header);
      button->setObjectName(QString::fromUtf8(key));
      button->setProperty("selected", current);
      row->addWidget(button, 1);
    };
    tab(CartTab::dineIn, kOrder, lines.size() - away, "cart-tab-dine-in");
    tab(CartTab::takeaway, kTakeaway, away, "cart-tab-takeaway");
  } else {
    row->addWidget(label(m_header, l10n.text(kOrder),
                         sized(font(), s(this, ps(this).cartHeaderSize), QFont::Bold),
                         tokens.textPrimary));
    if (!lines.empty()) {
      auto* pill = label(m_header, QString::number(lines.size()),
                         sized(font(), 12 * k, QFont::Bold), CartTones::white());
      pill->setObjectName(QStringLiteral("cart-count-pill"));
      pill->setAlignment(Qt::AlignCenter);
      pill->setMinimumWidth(qRound(22 * k));
      pill->setStyleSheet(QStringLiteral("background:%1;border-radius:%2px;padding:1px 6px;")
                              .arg(CartTones::green().name())
                              .arg(qRound(9 * k)));
      row->addWidget(pill);
    }
    row->addStretch(1);
  }
  if (!lines.empty()) {
    // In a read-only order the button stays in place but gets an empty function, so the row keeps
    // its shape.
    auto* clearButton = new ui_kit::PosButton(
        {.label = l10n.text(kClear),
         .onPressed = m_inputs.readOnly ? std::function<void()>() : std::function<void()>([this] {
           if (auto f = m_inputs.onClearCart) f();
         }),
         .color = CartTones::red(),
         .height = 40 * k,
         .outlined = true,
         .fontSize = 14 * k,
         .borderWidth = 0},
        m_header);
    clearButton->setObjectName(QStringLiteral("cart-clear"));
    row->addWidget(clearButton);
  }
}

// Refills both strips and hides the one that has nothing to say. It also sets the column's
// spacing, as that depends on the scale.
void CartPanel::buildStrips(const AppLocalizations& l10n) {
  const double k = s(this, 1);
  clear(m_owner);
  const QString name = m_inputs.ownerName.value_or(QString());
  m_owner->setVisible(!name.isEmpty());
  if (!name.isEmpty()) {
    Icon icon = Icon::person;
    QColor ink = CartTones::green();
    QString text = l10n.text(kWaiter) + name;
    // Read-only is tested first and wins over a foreign waiter: an order that is both shows the
    // lock and the view-only text.
    if (m_inputs.readOnly) {
      icon = Icon::lock;
      ink = CartTones::amber();
      text = l10n.text(kViewOnlyBefore) + name + l10n.text(kViewOnlyAfter);
    } else if (m_inputs.foreignWaiter) {
      icon = Icon::warningAmber;
      ink = CartTones::amber();
      text = l10n.text(kForeignBefore) + name + l10n.text(kForeignAfter);
    }
    // The cast holds because the constructor creates both strips as Strip. The owner strip gets no
    // action, so it never reacts to a tap.
    static_cast<Strip*>(m_owner)->set(
        ink == CartTones::amber() ? CartTones::amberGround() : CartTones::greenGround(), {});
    auto* row = new QHBoxLayout(m_owner);
    row->setContentsMargins(qRound(10 * k), qRound(6 * k), qRound(10 * k), qRound(6 * k));
    row->addWidget(new ui_kit::IconView(icon, 16 * k, ink, m_owner));
    auto* line = new ui_kit::ElidedLabel(text, m_owner);
    line->setObjectName(QStringLiteral("cart-owner-text"));
    line->setFont(sized(font(), 13 * k, QFont::DemiBold));
    paintWith(line, ink);
    row->addWidget(line, 1);
  }

  clear(m_note);
  // Trimming only decides whether there is a note, so one made of spaces hides the strip. The
  // label below shows the text as it was entered.
  const QString note = m_inputs.note.trimmed();
  m_note->setVisible(!note.isEmpty());
  if (!note.isEmpty()) {
    const auto onNote = m_inputs.onOrderNote;
    static_cast<Strip*>(m_note)->set(CartTones::amberGround(), onNote);
    auto* row = new QHBoxLayout(m_note);
    row->setContentsMargins(qRound(10 * k), qRound(6 * k), qRound(10 * k), qRound(6 * k));
    row->addWidget(new ui_kit::IconView(Icon::stickyNote, 16 * k, CartTones::amber(), m_note), 0,
                   Qt::AlignTop);
    auto* text = label(m_note, m_inputs.note, sized(font(), 13 * k), CartTones::amber());
    text->setObjectName(QStringLiteral("cart-note-text"));
    text->setWordWrap(true);
    // Up to three lines of the note.
    text->setMaximumHeight(QFontMetrics(text->font()).lineSpacing() * 3);
    row->addWidget(text, 1);
    // The pencil appears only when a tap on the strip does something.
    if (onNote) {
      auto* pencil = new ui_kit::IconView(Icon::edit, 14 * k, CartTones::amber(), m_note);
      pencil->setObjectName(QStringLiteral("cart-note-edit"));
      row->addWidget(pencil, 0, Qt::AlignTop);
    }
  }
  if (auto* spacing = m_column) spacing->setSpacing(qRound(6 * k));
}

// The list also holds entries for the action bars, which repeat the row they stand under. Their
// height is above zero and that of real rows is 0, so this test keeps each row from being returned
// twice.
std::vector<CartRow> CartPanel::shownRows() const {
  std::vector<CartRow> rows;
  for (const CartListRow& row : m_lines->rows()->items()) {
    if (row.panelHeight == 0) rows.push_back(row.row);
  }
  return rows;
}

// Turns the order's lines into list entries with stable ids and the controls each may offer, and
// adds the bars that open under the selected line. The rows come grouped and in display order, so
// a single pass with a little state is enough.
void CartPanel::buildRows() {
  const auto& items = m_inputs.lines;
  const bool empty = items.empty();
  m_lines->setVisible(!empty);
  m_empty->setVisible(empty);
  static const AppLocalizationsEn english;
  const AppLocalizations& l10n = m_inputs.l10n ? *m_inputs.l10n : english;
  if (empty) {
    clear(m_empty);
    const double k = s(this, 1);
    const auto tokens = ui_kit::AppColors::of(this);
    auto* column = new QVBoxLayout(m_empty);
    column->addStretch(1);
    column->addWidget(new ui_kit::IconView(Icon::shoppingCart, 64 * k, tokens.textMuted, m_empty),
                      0, Qt::AlignHCenter);
    auto* title = label(m_empty, l10n.text(kCartEmpty), sized(font(), 16 * k, QFont::Bold),
                        tokens.textPrimary);
    title->setObjectName(QStringLiteral("cart-empty-title"));
    column->addWidget(title, 0, Qt::AlignHCenter);
    column->addWidget(
        label(m_empty, l10n.text(kTapProduct), sized(font(), 13 * k), tokens.textSecondary), 0,
        Qt::AlignHCenter);
    column->addStretch(1);
    // The hidden view is given an empty list as well, so it is not left with the rows of the
    // previous order.
    m_lines->apply({}, {});
    return;
  }

  const bool tabbed = m_inputs.orderType == core::OrderType::dineIn;
  // Dine-in orders list only the lines of the open tab; other types list them all. Combo blocks
  // are formed after that choice, so each block contains only lines that are shown.
  const std::vector<CartRow> rows =
      tabbed ? withComboBlocks(m_inputs.cartTab == CartTab::takeaway ? takeawayRows(items)
                                                                     : dineInRows(items))
             : withComboBlocks(buildCartRows(items, m_inputs.orderType));
  const bool ro = m_inputs.readOnly;
  std::vector<CartListRow> listed;
  listed.reserve(rows.size() + 2);
  std::vector<std::pair<std::string, QWidget*>> panels;
  // The state of the pass: the combo header met last, while its member lines follow, and the index
  // of the first of them. SIZE_MAX in blockFirst means that no member has been met since the
  // header.
  std::optional<ComboHeaderRow> block;
  size_t blockFirst = 0;
  size_t sections = 0;
  for (const CartRow& row : rows) {
    CartListRow entry{
        .id = {}, .row = row, .takeawayServiceCharge = m_inputs.figures.takeawayServiceCharge};
    if (const auto* line = std::get_if<CartItemRow>(&row)) {
      const core::OrderItem& item = line->item;
      const bool combo = isComboLine(item);
      // Marked for weighing and still without a weight above zero; a weight of 0 counts as
      // missing.
      const bool awaits = item.pendingWeigh && !(item.weight && *item.weight > 0);
      // The index is the line's place in the whole order, not in the tab, so it is the value the
      // callbacks and selectedLine use too.
      entry.id = "line:" + std::to_string(line->index);
      entry.selected = m_inputs.selectedLine == line->index;
      // Each control needs an editable order and its action. Combo lines also lose the takeaway,
      // weight, step and quantity controls, as the combo is changed as a whole, but keep the note
      // and the removal. Weighed items have no quantity tap, and the weight control needs a weight
      // or a pending one.
      entry.controls = {
          .takeawayChip = !ro && !combo && static_cast<bool>(m_inputs.onToggleTakeaway),
          .note = !ro && static_cast<bool>(m_inputs.onItemNote),
          .weight = !ro && !combo && ((item.weight && *item.weight > 0) || awaits) &&
                    static_cast<bool>(m_inputs.onEditWeight),
          .steps = !ro && !combo && static_cast<bool>(m_inputs.onUpdateQuantity),
          .quantityTap = !ro && !combo && !item.isWeighted.value_or(false) &&
                         static_cast<bool>(m_inputs.onEditQuantity),
          .remove = !ro && static_cast<bool>(m_inputs.onRemoveItem),
      };
      // A line outside a combo ends the block, so a later selection does not get the combo's
      // buttons.
      if (!line->comboMember) block.reset();
      if (line->comboMember && block && blockFirst == SIZE_MAX) blockFirst = line->index;
      listed.push_back(std::move(entry));
      // The entry has been moved into the list, so it is read there from now on. Only the selected
      // line goes on to the bars below.
      if (!listed.back().selected) continue;
      if (m_inputs.lineActions) {
        // The function may return null, and then no bar is listed.
        if (QWidget* bar = m_inputs.lineActions(line->index)) {
          const double k = s(this, 1);
          // The margins go in before the height is read, because the size hint should include
          // them: content of 44 at scale 1 becomes 44 + 6 + 8 = 58.
          bar->setContentsMargins(qRound(12 * k), qRound(6 * k), qRound(12 * k), qRound(8 * k));
          // The entry carries the height, and the widget goes into panels under the same id. The
          // height is at least 1, since 0 would mark an ordinary row.
          listed.push_back({.id = "actions:" + std::to_string(line->index),
                            .row = row,
                            .panelHeight = qMax(1, bar->sizeHint().height())});
          panels.emplace_back(listed.back().id, bar);
        }
      }
      // Selecting any member opens the buttons of the whole combo right below that line, after the
      // line's own bar. blockFirst is set by now, because the first member fills it before this
      // point.
      if (line->comboMember && block && !ro) {
        QWidget* buttons = comboActions({blockFirst, block->instanceId, block->copies},
                                        {.onAdd = m_inputs.onAddComboCopy,
                                         .onRemove = m_inputs.onRemoveComboInstance,
                                         .onEdit = m_inputs.onEditComboInstance},
                                        l10n, this);
        listed.push_back({.id = "combo-actions:" + block->instanceId,
                          .row = row,
                          .panelHeight = qMax(1, buttons->sizeHint().height())});
        panels.emplace_back(listed.back().id, buttons);
      }
      continue;
    }
    if (const auto* header = std::get_if<ComboHeaderRow>(&row)) {
      block = *header;
      // Marks the new block as having no member yet; the next member line puts its index here.
      blockFirst = SIZE_MAX;
      // One instance on both sides of the section row heads two blocks.
      entry.id = "combo:" + header->instanceId + ":" + std::to_string(sections);
      entry.controls = {.comboAdd = !ro && static_cast<bool>(m_inputs.onAddComboCopy),
                        .comboRemove = !ro && static_cast<bool>(m_inputs.onRemoveComboInstance),
                        .comboEdit = !ro && static_cast<bool>(m_inputs.onEditComboInstance)};
    } else if (std::holds_alternative<TakeawaySectionRow>(row)) {
      block.reset();
      // The count goes into the header ids: a combo "x" found before and after the section gets
      // "combo:x:0" and "combo:x:1", so ids stay unique.
      ++sections;
      entry.id = "section";
    } else {
      block.reset();
      entry.id = "whole-order";
    }
    listed.push_back(std::move(entry));
  }
  // The rows and their bars go over together, since a panel entry without its widget, or a widget
  // without its entry, could not be matched by id.
  m_lines->apply(listed, std::move(panels));
}

// Writes out the figures as they were given. Apart from the dine-in share of the service charge
// nothing is calculated here, so the rows add up only if the figures do.
void CartPanel::buildTotals(const AppLocalizations& l10n) {
  clear(m_money);
  const auto& items = m_inputs.lines;
  m_money->setVisible(!items.empty());
  if (items.empty()) return;
  const double k = s(this, 1);
  const auto tokens = ui_kit::AppColors::of(this);
  const ReceiptFigures& f = m_inputs.figures;
  auto* column = new QVBoxLayout(m_money);
  column->setContentsMargins(0, qRound(8 * k), 0, 0);
  column->setSpacing(qRound(4 * k));
  auto* rule = new QWidget(m_money);
  rule->setFixedHeight(1);
  rule->setAutoFillBackground(true);
  QPalette rulePalette = rule->palette();
  rulePalette.setColor(QPalette::Window, tokens.divider);
  rule->setPalette(rulePalette);
  column->addWidget(rule);

  const QColor secondary = tokens.textSecondary;
  // Adds one line with a name and an amount. The line carries the key, while its amount is called
  // "value" in each of them, so an amount has to be looked up inside its line.
  const auto totalRow = [&](const char* key, const QString& name, const QString& value,
                            bool muted) {
    auto* line = new QWidget(m_money);
    line->setObjectName(QString::fromLatin1(key));
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(label(line, name, sized(font(), 14 * k), secondary), 1);
    auto* amount = label(line, value, sized(font(), 14 * k, QFont::DemiBold),
                         muted ? secondary : tokens.textPrimary);
    amount->setObjectName(QStringLiteral("value"));
    row->addWidget(amount);
    column->addWidget(line);
  };
  // Rounded for the label only: 12.5 reads as 13, while the amount beside it stays exact.
  const QString percent = QString::number(std::llround(f.servicePercent));
  const QString serviceName = l10n.text(kServiceCharge) + percent + QStringLiteral("%)");
  const bool tabbed = m_inputs.orderType == core::OrderType::dineIn;
  if (tabbed) {
    totalRow("cart-total-order", l10n.text(kOrder), money(f.dineInSubtotal), false);
    // The service charge includes the takeaway part, so a charge of 30 with 10 for takeaway shows
    // 20 here and 10 in its own row. A part of zero gets no row.
    const double dineInService = f.serviceCharge - f.takeawayServiceCharge;
    if (dineInService > 0) totalRow("cart-total-service", serviceName, money(dineInService), true);
    totalRow("cart-total-takeaway", l10n.text(kTakeaway), money(f.takeawaySubtotal), false);
    if (f.takeawayServiceCharge > 0) {
      totalRow("cart-total-takeaway-service", l10n.text(kTakeawayService),
               money(f.takeawayServiceCharge), true);
    }
  } else {
    totalRow("cart-total-subtotal", l10n.text(kSubtotal), money(f.subtotal), false);
    if (f.serviceCharge > 0)
      totalRow("cart-total-service", serviceName, money(f.serviceCharge), true);
  }
  // A fee above zero is shown as an amount even if delivery is marked free. With no fee the row
  // appears only when marked free, and otherwise it is left out.
  if (f.deliveryFee > 0 || f.deliveryIsFree) {
    totalRow("cart-total-delivery", l10n.text(kDelivery),
             f.deliveryFee > 0 ? money(f.deliveryFee) : l10n.text(kFree), true);
  }
  if (f.deliveryMinWarning) {
    auto* warning = label(m_money, *f.deliveryMinWarning, sized(font(), 13 * k), CartTones::red());
    warning->setObjectName(QStringLiteral("cart-delivery-warning"));
    warning->setWordWrap(true);
    column->addWidget(warning);
  }

  // The discount row: tinted and tappable only with its action.
  column->addSpacing(qRound(8 * k) - column->spacing());
  const bool discounted = f.discount > 0;
  const QColor accent = discounted ? CartTones::red() : CartTones::green();
  // This function decides the whole look of the row: when it is empty, the tint, the accent on the
  // label, the arrow and the tap all go.
  const std::function<void()> onDiscount = m_inputs.readOnly || !m_inputs.onDiscount
                                               ? std::function<void()>()
                                               : std::function<void()>([this] {
                                                   if (auto act = m_inputs.onDiscount) act();
                                                 });
  auto* discount = new Strip(m_money);
  discount->setObjectName(QStringLiteral("cart-discount-row"));
  discount->setProperty("live", static_cast<bool>(onDiscount));
  QColor tint = accent;
  tint.setAlphaF(0.1f);
  discount->set(onDiscount ? tint : ui_kit::PosModalTones::none(), onDiscount);
  discount->setMinimumHeight(qRound(44 * k));
  auto* discountRow = new QHBoxLayout(discount);
  discountRow->setContentsMargins(qRound(8 * k), 0, qRound(8 * k), 0);
  const QColor labelInk = onDiscount ? accent : secondary;
  discountRow->addWidget(new ui_kit::IconView(Icon::localOffer, 18 * k, labelInk, discount));
  discountRow->addWidget(label(discount, l10n.text(kDiscount), sized(font(), 14 * k), labelInk), 1);
  // The minus sign is added only to a discount above zero, so no discount reads as a plain zero
  // amount.
  auto* amount = label(discount, discounted ? QStringLiteral("-") + money(f.discount) : money(0),
                       sized(font(), 14 * k, QFont::DemiBold), accent);
  amount->setObjectName(QStringLiteral("value"));
  discountRow->addWidget(amount);
  if (onDiscount)
    discountRow->addWidget(new ui_kit::IconView(Icon::chevronRight, 18 * k, accent, discount));
  column->addWidget(discount);

  // The layout still puts its own spacing between the neighbours, so the spacer adds only the
  // rest: at scale 1 that is 8 - 4 = 4, for a gap of 8.
  column->addSpacing(qRound(8 * k) - column->spacing());
  auto* rule2 = new QWidget(m_money);
  rule2->setFixedHeight(1);
  rule2->setAutoFillBackground(true);
  rule2->setPalette(rulePalette);
  column->addWidget(rule2);
  column->addSpacing(qRound(8 * k) - column->spacing());
  auto* total = new QWidget(m_money);
  total->setObjectName(QStringLiteral("cart-total"));
  auto* totalLine = new QHBoxLayout(total);
  totalLine->setContentsMargins(0, 0, 0, 0);
  totalLine->addWidget(
      label(total, l10n.text(kTotal), sized(font(), 18 * k, QFont::Bold), tokens.textPrimary), 1);
  // The total is shown as given and not worked out from the rows above.
  auto* value =
      label(total, money(f.total), sized(font(), 18 * k, QFont::Black), CartTones::green());
  value->setObjectName(QStringLiteral("value"));
  totalLine->addWidget(value);
  column->addWidget(total);
}

}  // namespace cashier

#include "moc_cart_panel.cpp"
