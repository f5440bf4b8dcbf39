#include "cashier/features/pos/presentation/panels/terminal_receipt_column.h"

#include <QCursor>
#include <QEnterEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>
#include <vector>

#include "cashier/core/ui/list_model_adapter.h"
#include "cashier/features/pos/domain/combo_blocks.h"
#include "cashier/features/pos/domain/kitchen_cancel.h"
#include "cashier/features/pos/presentation/panels/guest_group_header.h"
#include "cashier/features/pos/presentation/panels/kitchen_badges.h"
#include "cashier/features/pos/presentation/panels/receipt_footer_plan.h"
#include "cashier/features/pos/presentation/panels/receipt_metrics.h"
#include "cashier/features/pos/presentation/panels/receipt_money_footer.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/app_localizations.h"
#include "core/utils/money.h"
#include "ui_kit/icons.h"
#include "ui_kit/kept_text.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/receipt_tones.h"

namespace cashier {

namespace {

constexpr LocalizedText kGuest{"GUEST ", "ГОСТЬ ", "MEHMON ", "МЕҲМОН "};
constexpr LocalizedText kTakeaway{"Takeaway", "С собой", "Olib ketish", "Олиб кетиш"};
constexpr LocalizedText kComboCount{"Combo count", "Количество комбо", "Combo soni", "Комбо сони"};
constexpr LocalizedText kCartEmpty{"Cart is empty", "Корзина пуста", "Savat bo'sh", "Сават бўш"};
constexpr LocalizedText kTapProduct{"Tap a product to add it", "Нажмите на продукт, чтобы добавить",
                                    "Mahsulot qo'shish uchun bosing", "Маҳсулот қўшиш учун босинг"};
constexpr LocalizedText kDineIn{"Dine in", "В зале", "Zalda", "Залда"};

using ui_kit::ReceiptTones;

QString money(double amount) {
  return QString::fromStdString(core::formatCurrency(amount));
}

QFont fontOf(const QFont& base, double pixels, int weight) {
  QFont font = base;
  font.setPixelSize(qMax(1, qRound(pixels)));
  font.setWeight(static_cast<QFont::Weight>(weight));
  return font;
}

void setInk(QWidget* widget, const QColor& color) {
  if (widget->palette().color(QPalette::WindowText) == color) return;
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, color);
  widget->setPalette(palette);
}

void setGround(QWidget* widget, const QColor& color) {
  widget->setAutoFillBackground(true);
  if (widget->palette().color(QPalette::Window) == color) return;
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, color);
  widget->setPalette(palette);
}

void setFontOf(QWidget* widget, double pixels, int weight) {
  const QFont font = fontOf(widget->font(), pixels, weight);
  if (font != widget->font()) widget->setFont(font);
}

// The height of at most `lines` lines of `text` wrapped in `width`.
int wrappedHeight(const QFont& font, const QString& text, int width, int lines) {
  const QFontMetrics metrics(font);
  const QRect box =
      metrics.boundingRect(QRect(0, 0, qMax(1, width), 100000), Qt::TextWordWrap, text);
  return qMin(box.height(), lines * metrics.lineSpacing());
}

}  // namespace

enum class ReceiptRowKind { header, combo, comboControls, line, actions };

// One row of the line list: a group's header, a combo block's band, the
// block's buttons, one of the order's lines, or the selected line's actions.
struct ReceiptRow {
  std::string id;
  ReceiptRowKind kind = ReceiptRowKind::line;
  QString title{};
  QString amount{};
  QString key{};
  bool active = false;
  bool takeawayGroup = false;
  size_t group = 0;
  QString detail{};
  std::optional<std::string> kitchenStatus{};
  QString kitchenLabel{};
  QString modifiers{};
  QString note{};
  size_t index = 0;
  bool selected = false;
  bool inCombo = false;
  // The last row of a combo card, or of a guest's section.
  bool blockEnd = false;
  bool groupEnd = false;
  // Rows that hold a panel take its height.
  int widgetHeight = 0;

  bool operator==(const ReceiptRow&) const = default;
};

class ReceiptRowModel : public ListModelAdapter<ReceiptRow> {
 public:
  explicit ReceiptRowModel(QObject* parent)
      : ListModelAdapter<ReceiptRow>(
            [](const ReceiptRow& row) -> const std::string& { return row.id; },
            [](const ReceiptRow& row, int role) {
              switch (role) {
                case Qt::DisplayRole:
                  return QVariant(row.title);
                case receiptKeyRole:
                  return QVariant(row.key);
                case receiptAmountRole:
                  return row.amount.isEmpty() ? QVariant() : QVariant(row.amount);
                default:
                  return QVariant();
              }
            },
            parent) {}
};

// What every row is drawn with, read once per build and on a change of the
// settings or the theme.
struct ReceiptLook {
  double k = 1;
  ReceiptTypography type{};
  ui_kit::AppColorTokens tokens = ui_kit::AppColorTokens::light();
  const AppLocalizations* l10n = nullptr;
};

namespace {

// Where the parts of one receipt line go inside its row.
struct LineBoxes {
  QRect ground;
  QRect title;
  QRect detail;
  QRect total;
  QPoint badge;
  QRect modifiers;
  QRect noteIcon;
  QRect note;
  int height = 0;
};

// Paints the rows; controls that take more than a tap are panels over them.
class ReceiptRowDelegate : public QStyledItemDelegate {
 public:
  ReceiptRowDelegate(ReceiptRowModel& model, const ReceiptLook& look, QObject* parent)
      : QStyledItemDelegate(parent), m_model(model), m_look(look) {}

  void setWidth(int width) { m_width = width; }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const ReceiptRow& row = m_model.at(index.row());
    const int width = m_width > 0 ? m_width : option.rect.width();
    return {width, heightOf(row, width)};
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const ReceiptRow& row = m_model.at(index.row());
    m_shaped.resize(static_cast<std::size_t>(m_model.rowCount()));
    RowShapes& shaped = m_shaped[static_cast<std::size_t>(index.row())];
    const QRect box = option.rect;
    painter->save();
    painter->setClipRect(box);
    if (row.inCombo) paintCard(*painter, row, box);
    switch (row.kind) {
      case ReceiptRowKind::header:
        GuestGroupHeader::paint(*painter, box,
                                {.title = row.title,
                                 .amount = row.amount,
                                 .active = row.active,
                                 .takeaway = row.takeawayGroup},
                                m_look.tokens, m_look.k, shaped.header);
        break;
      case ReceiptRowKind::combo:
        paintComboHeader(*painter, row, box, shaped);
        break;
      case ReceiptRowKind::line:
        paintLine(*painter, row, box, shaped);
        break;
      case ReceiptRowKind::comboControls:
      case ReceiptRowKind::actions:
        break;
    }
    if (row.groupEnd && !row.inCombo) {
      painter->fillRect(QRect(box.left(), box.bottom(), box.width(), 1), ReceiptTones::groupRule());
    }
    painter->restore();
  }

 private:
  struct RowShapes {
    ui_kit::KeptText header[2];
    ui_kit::KeptText title;
    ui_kit::KeptText amount;
    ui_kit::KeptText detail;
    ui_kit::KeptText icon;
    ui_kit::KeptCut cut;
  };

  [[nodiscard]] double k() const { return m_look.k; }
  [[nodiscard]] int px(double n) const { return qRound(n * m_look.k); }

  [[nodiscard]] int heightOf(const ReceiptRow& row, int width) const {
    switch (row.kind) {
      case ReceiptRowKind::header:
        return px(GuestGroupHeader::kHeight);
      case ReceiptRowKind::combo:
        return px(6) + px(8) +
               qMax(px(14),
                    QFontMetrics(fontOf({}, m_look.type.lineTitleSize, QFont::Bold)).height()) +
               px(8);
      case ReceiptRowKind::comboControls:
      case ReceiptRowKind::actions:
        return row.widgetHeight + (row.blockEnd ? px(12) : 0);
      case ReceiptRowKind::line:
        return lineBoxes(row, QRect(0, 0, width, 0)).height;
    }
    return 0;
  }

  [[nodiscard]] QFont titleFont() const {
    return fontOf({}, m_look.type.lineTitleSize * k(), QFont::Bold);
  }
  [[nodiscard]] QFont detailFont() const {
    return fontOf({}, m_look.type.lineDetailSize * k(), QFont::Bold);
  }
  [[nodiscard]] QFont totalFont() const {
    return fontOf({}, m_look.type.lineTotalSize * k(), QFont::ExtraBold);
  }
  [[nodiscard]] QFont noteFont() const {
    return fontOf({}, m_look.type.lineNoteSize * k(), QFont::Medium);
  }

  [[nodiscard]] KitchenBadgePaint badgeOf(const ReceiptRow& row) const {
    return {row.kitchenLabel, kitchenStatusStyle(row.kitchenStatus), k()};
  }

  [[nodiscard]] LineBoxes lineBoxes(const ReceiptRow& row, const QRect& box) const {
    LineBoxes out;
    const int card = row.inCombo ? px(6) : 0;
    out.ground = QRect(box.left() + card, box.top(), box.width() - 2 * card, 0);
    const int left = box.left() + card + px(13) + (row.inCombo ? px(14) : 0);
    const int right = box.right() - card - px(16);
    const int width = qMax(0, right - left);
    const int pad = px(m_look.type.lineVerticalPadding);
    const QFontMetrics titleMetrics(titleFont());
    const QFontMetrics detailMetrics(detailFont());
    const QFontMetrics totalMetrics(totalFont());
    // A pixel or two over the measured advance keeps rounding from eliding it.
    const int totalWidth = qMin(width / 2, totalMetrics.horizontalAdvance(row.amount) + 2);
    int y = box.top() + pad;
    const int textWidth = qMax(0, width - totalWidth - px(12));
    out.title = QRect(left, y, textWidth, titleMetrics.height());
    y += titleMetrics.height() + px(1);
    out.detail = QRect(left, y, textWidth, detailMetrics.height());
    y += detailMetrics.height();
    out.total = QRect(right - totalWidth, out.title.top(), totalWidth, y - out.title.top());
    if (!row.kitchenLabel.isEmpty()) {
      y += px(4);
      out.badge = QPoint(left, y);
      y += badgeOf(row).size().height();
    }
    if (!row.modifiers.isEmpty()) {
      y += px(3);
      const int h = wrappedHeight(noteFont(), row.modifiers, width, 2);
      out.modifiers = QRect(left, y, width, h);
      y += h;
    }
    if (!row.note.isEmpty()) {
      y += px(3);
      const int icon = px(12);
      const int h = wrappedHeight(noteFont(), row.note, width - icon - px(4), 2);
      out.noteIcon = QRect(left, y, icon, qMin(h, QFontMetrics(noteFont()).height()));
      out.note = QRect(left + icon + px(4), y, width - icon - px(4), h);
      y += h;
    }
    y += pad;
    out.height = y - box.top() + (row.blockEnd && row.inCombo ? px(12) : 0);
    out.ground.setHeight(y - box.top());
    return out;
  }

  void paintCard(QPainter& painter, const ReceiptRow& row, const QRect& box) const {
    const bool first = row.kind == ReceiptRowKind::combo;
    // The card is one rounded frame over the block's rows: each row draws
    // its slice, with the rounded ends only on the first and the last.
    const int top = first ? box.top() + px(6) : box.top() - px(20);
    const int bottom = row.blockEnd ? box.bottom() - px(6) : box.bottom() + px(20);
    const QRectF frame(box.left() + px(6) + 0.5, top + 0.5, box.width() - 2 * px(6) - 1,
                       bottom - top);
    QPainterPath path;
    path.addRoundedRect(frame, 10 * k(), 10 * k());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ReceiptTones::border(), 1));
    painter.setBrush(m_look.tokens.surface);
    painter.drawPath(path);
    painter.setClipPath(path, Qt::IntersectClip);
    painter.fillRect(QRectF(frame.left(), frame.top(), 3, frame.height()), ReceiptTones::green());
    painter.restore();
  }

  void paintComboHeader(QPainter& painter, const ReceiptRow& row, const QRect& box,
                        RowShapes& shaped) const {
    const QRect inner = box.adjusted(px(6) + px(13), px(6) + px(8), -px(6) - px(16), -px(8));
    ui_kit::paintIcon(painter, QRectF(inner.left(), inner.top(), px(14), inner.height()),
                      ui_kit::Icon::localOffer, ReceiptTones::green(), 14 * k(), shaped.icon);
    // Combo texts keep their size whatever the settings scale.
    const QFont font = fontOf({}, m_look.type.lineTitleSize, QFont::Bold);
    painter.setFont(font);
    painter.setPen(m_look.tokens.textPrimary);
    const int amountWidth = QFontMetrics(font).horizontalAdvance(row.amount);
    const QRect name = inner.adjusted(px(14) + px(6), 0, -amountWidth - px(12), 0);
    shaped.title.draw(painter, name, Qt::AlignVCenter | Qt::AlignLeft,
                      shaped.cut.of(row.title, font, name.width()));
    shaped.amount.draw(painter, inner, Qt::AlignVCenter | Qt::AlignRight, row.amount);
  }

  void paintLine(QPainter& painter, const ReceiptRow& row, const QRect& box,
                 RowShapes& shaped) const {
    const LineBoxes boxes = lineBoxes(row, box);
    const ui_kit::Brightness b = m_look.tokens.brightness;
    QColor ink = m_look.tokens.textPrimary;
    if (row.selected) {
      painter.fillRect(boxes.ground, ReceiptTones::selectedGround(b));
      painter.fillRect(QRect(boxes.ground.left(), boxes.ground.top(), 3, boxes.ground.height()),
                       ReceiptTones::green());
      ink = ReceiptTones::selectedInk(b);
    }
    const QColor secondary = ReceiptTones::secondary(m_look.tokens);
    QFont font = titleFont();
    painter.setFont(font);
    painter.setPen(ink);
    shaped.title.draw(painter, boxes.title, Qt::AlignLeft | Qt::AlignVCenter,
                      shaped.cut.of(row.title, font, boxes.title.width()));
    font = totalFont();
    painter.setFont(font);
    shaped.amount.draw(
        painter, boxes.total, Qt::AlignRight | Qt::AlignVCenter,
        QFontMetrics(font).elidedText(row.amount, Qt::ElideRight, boxes.total.width()));
    font = detailFont();
    painter.setFont(font);
    painter.setPen(secondary);
    shaped.detail.draw(
        painter, boxes.detail, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(font).elidedText(row.detail, Qt::ElideRight, boxes.detail.width()));
    if (!row.kitchenLabel.isEmpty()) badgeOf(row).paint(painter, boxes.badge);
    painter.setFont(noteFont());
    if (!row.modifiers.isEmpty()) {
      painter.drawText(boxes.modifiers, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                       row.modifiers);
    }
    if (!row.note.isEmpty()) {
      ui_kit::paintIcon(painter, boxes.noteIcon, ui_kit::Icon::stickyNote, ReceiptTones::amberInk(),
                        12 * k());
      painter.setFont(noteFont());
      painter.setPen(ReceiptTones::amberInk());
      painter.drawText(boxes.note, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, row.note);
    }
    if (!row.groupEnd || row.inCombo) {
      painter.fillRect(QRect(boxes.ground.left(), boxes.ground.bottom(), boxes.ground.width(), 1),
                       ReceiptTones::lineRule());
    }
  }

  ReceiptRowModel& m_model;
  const ReceiptLook& m_look;
  int m_width = 0;
  mutable std::vector<RowShapes> m_shaped;
};

QString modifiersText(const core::OrderItem& item) {
  QStringList names;
  for (const auto& modifier : item.modifiers) {
    names << QString::fromStdString(modifier.optionName);
  }
  return names.join(QStringLiteral(" · "));
}

}  // namespace

namespace {

// A small button of a combo block: it keeps a hovered flag while the pointer
// is over it and fades its highlight in and out over 200 ms.
class ComboCountButton : public ui_kit::PosButton {
 public:
  ComboCountButton(Options options, QWidget* parent)
      : ui_kit::PosButton(std::move(options), parent), m_fade(new QVariantAnimation(this)) {
    m_fade->setDuration(200);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
      m_level = value.toReal();
      update();
    });
    setProperty("hovered", false);
  }

 protected:
  void enterEvent(QEnterEvent* event) override {
    fadeTo(true);
    ui_kit::PosButton::enterEvent(event);
  }

  void leaveEvent(QEvent* event) override {
    fadeTo(false);
    ui_kit::PosButton::leaveEvent(event);
  }

  // A list placing its rows moves the button away from a still pointer
  // without telling it the pointer left.
  void moveEvent(QMoveEvent* event) override {
    if (property("hovered").toBool() && !rect().contains(mapFromGlobal(QCursor::pos()))) {
      fadeTo(false);
    }
    ui_kit::PosButton::moveEvent(event);
  }

  void paintEvent(QPaintEvent* event) override {
    ui_kit::PosButton::paintEvent(event);
    if (m_level <= 0 || !isEnabled()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor glow = ReceiptTones::green();
    glow.setAlphaF(0.12 * m_level);
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawRoundedRect(QRectF(rect()), 8, 8);
  }

 private:
  void fadeTo(bool hovered) {
    setProperty("hovered", hovered);
    m_fade->stop();
    m_fade->setStartValue(m_level);
    m_fade->setEndValue(hovered ? 1.0 : 0.0);
    m_fade->start();
  }

  QVariantAnimation* m_fade;
  qreal m_level = 0;
};

}  // namespace

QWidget* comboActions(const SelectedCombo& block, const ComboBlockActions& actions,
                      const AppLocalizations& l10n, QWidget* parent) {
  const ReceiptTypography type = receiptTypography(parent);
  const double k = s(parent, 1);
  auto* panel = new QWidget(parent);
  panel->setObjectName(QStringLiteral("receipt-combo-actions"));
  auto* bar = new QHBoxLayout(panel);
  bar->setContentsMargins(qRound(13 * k), qRound(4 * k), qRound(14 * k), 0);
  bar->setSpacing(qRound(10 * k));
  const std::string index = std::to_string(block.first);
  const auto button = [&](const char* key, ui_kit::Icon icon,
                          const std::function<void(const std::string&)>& action) {
    auto* made = new ComboCountButton(
        {.onPressed = action
                          ? std::function<void()>([action, id = block.instanceId] { action(id); })
                          : std::function<void()>(),
         .icon = icon,
         .color = ReceiptTones::slate(),
         .minWidth = 34 * k,
         .height = 30 * k,
         .outlined = true,
         .fontSize = 18 * k},
        panel);
    made->setObjectName(QString::fromStdString(key + index));
    made->setFixedSize(qRound(34 * k), qRound(30 * k));
    return made;
  };
  bar->addWidget(button("combo-edit-", ui_kit::Icon::edit, actions.onEdit));
  bar->addStretch(1);
  const ui_kit::AppColorTokens tokens = ui_kit::AppColorsScope::of(parent);
  auto* caption = new QLabel(l10n.text(kComboCount), panel);
  setFontOf(caption, type.lineNoteSize, QFont::Normal);
  setInk(caption, ReceiptTones::secondary(tokens));
  bar->addWidget(caption);
  bar->addWidget(button("combo-remove-", ui_kit::Icon::remove, actions.onRemove));
  auto* count = new QLabel(QString::number(block.copies), panel);
  setFontOf(count, type.lineTitleSize, QFont::ExtraBold);
  setInk(count, tokens.textPrimary);
  count->setObjectName(QString::fromStdString("combo-count-" + index));
  bar->addWidget(count);
  bar->addWidget(button("combo-add-", ui_kit::Icon::add, actions.onAdd));
  return panel;
}

std::optional<int> receiptColumnFixedWidth(double width) {
  if (std::isnan(width) || width <= 0) return std::nullopt;
  return static_cast<int>(std::lround(std::min(width, 1e6)));
}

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
  m_lines->setUniformItemSizes(false);
  m_lines->setFrameShape(QFrame::NoFrame);
  m_lines->setSelectionMode(QAbstractItemView::NoSelection);
  m_lines->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  // Rows take the view's width; a sideways bar would only hide the last row.
  m_lines->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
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
  m_column->addWidget(m_empty, 1);

  m_footer = new ReceiptMoneyFooter(this);
  m_column->addWidget(m_footer);

  setInputs({});
}

TerminalReceiptColumn::~TerminalReceiptColumn() = default;

ui_kit::PosButton* TerminalReceiptColumn::leftButton() const {
  return m_footer->left()->isHidden() ? nullptr : m_footer->left();
}

ui_kit::PosButton* TerminalReceiptColumn::mainButton() const {
  return m_footer->main();
}

void TerminalReceiptColumn::applyLook() {
  ReceiptLook& look = *m_look;
  look.k = s(this, 1);
  look.type = receiptTypography(this);
  look.tokens = ui_kit::AppColorsScope::of(this);
  const double k = look.k;
  const ui_kit::AppColorTokens& tokens = look.tokens;
  const bool dark = tokens.brightness == ui_kit::Brightness::dark;

  m_takeawayBanner->layout()->setContentsMargins(qRound(13 * k), qRound(6 * k), qRound(13 * k),
                                                 qRound(6 * k));
  m_takeawayBanner->layout()->setSpacing(qRound(8 * k));
  setGround(m_takeawayBanner, ReceiptTones::selectedGround(tokens.brightness));
  setFontOf(m_takeawayLabel, 13 * k, QFont::ExtraBold);
  setInk(m_takeawayLabel,
         dark ? ReceiptTones::selectedInk(tokens.brightness) : ReceiptTones::takeawayBannerInk());
  m_noteBanner->layout()->setContentsMargins(qRound(13 * k), qRound(8 * k), qRound(13 * k),
                                             qRound(8 * k));
  m_noteBanner->layout()->setSpacing(qRound(8 * k));
  setGround(this, tokens.surface);
  setGround(m_noteBanner, dark ? tokens.surfaceAlt : ReceiptTones::noteGround());
  setFontOf(m_note, 12 * k, QFont::DemiBold);
  setInk(m_note, ReceiptTones::amberInk());
  m_note->setMaximumHeight(3 * QFontMetrics(m_note->font()).lineSpacing());

  setFontOf(m_emptyTitle, 16 * k, QFont::Bold);
  setInk(m_emptyTitle, ReceiptTones::secondary(tokens));
  setFontOf(m_emptyHint, 13 * k, QFont::Normal);
  setInk(m_emptyHint, ReceiptTones::grey());

  QPalette palette = m_lines->viewport()->palette();
  if (palette.color(QPalette::Base) != tokens.surface) {
    palette.setColor(QPalette::Base, tokens.surface);
    m_lines->viewport()->setPalette(palette);
  }
  static_cast<ReceiptRowDelegate*>(m_lines->itemDelegate())->setWidth(m_lines->viewport()->width());
}

void TerminalReceiptColumn::setInputs(Inputs inputs) {
  m_inputs = std::move(inputs);
  static const AppLocalizationsEn english;
  const AppLocalizations& l10n = m_inputs.l10n ? *m_inputs.l10n : english;
  m_look->l10n = &l10n;
  applyLook();
  const double k = m_look->k;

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
  const QString note = m_inputs.note.trimmed();
  m_note->setText(note);
  m_noteBanner->setVisible(!note.isEmpty());
  const Qt::CursorShape noteCursor = m_inputs.onNoteTap ? Qt::PointingHandCursor : Qt::ArrowCursor;
  if (m_noteBanner->cursor().shape() != noteCursor) m_noteBanner->setCursor(noteCursor);

  updateRows(l10n);
  updateFooter(l10n);
}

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
  const auto addActions = [&](const ReceiptRow& line) {
    if (!line.selected || !m_inputs.lineActions) return;
    QWidget* built = m_inputs.lineActions(line.index);
    if (!built) return;
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("terminal-cart-line-actions"));
    auto* box = new QVBoxLayout(holder);
    const int card = line.inCombo ? qRound(6 * k) + qRound(14 * k) : 0;
    box->setContentsMargins(card + qRound(13 * k), 0,
                            qRound(14 * k) + (line.inCombo ? qRound(6 * k) : 0), qRound(10 * k));
    box->addWidget(built);
    box->addStretch(1);
    rows.push_back({.id = "actions:" + line.id,
                    .kind = ReceiptRowKind::actions,
                    .group = line.group,
                    .index = line.index,
                    .inCombo = line.inCombo,
                    .widgetHeight = holder->sizeHint().height()});
    panels.emplace_back(rows.back().id, holder);
  };
  const bool comboButtons =
      m_inputs.onAddComboCopy || m_inputs.onRemoveComboInstance || m_inputs.onEditComboInstance;

  for (size_t g = 0; g < m_inputs.groups.size(); ++g) {
    const GuestGroup& group = m_inputs.groups[g];
    const size_t groupStart = rows.size();
    const bool takeaway = group.kind == GuestGroupKind::takeaway;
    if (takeaway || group.guestNo) {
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
      if (combo) rows.back().blockEnd = true;
    }
    if (rows.size() > groupStart) rows.back().groupEnd = true;
  }
  m_model->apply(rows);
  for (auto& [id, panel] : panels) {
    for (int r = 0; r < m_model->rowCount(); ++r) {
      if (m_model->at(r).id != id) continue;
      // The view owns it from here and drops the one it replaces.
      m_lines->setIndexWidget(m_model->index(r, 0), panel);
      panel = nullptr;
      break;
    }
    delete panel;
  }
  m_lines->setVisible(hasLines);
  m_empty->setVisible(!hasLines);
  m_emptyTitle->setText(l10n.text(kCartEmpty));
  m_emptyHint->setText(l10n.text(kTapProduct));
}

void TerminalReceiptColumn::updateFooter(const AppLocalizations& l10n) {
  bool hasLines = false;
  for (const auto& group : m_inputs.groups) hasLines = hasLines || !group.lines.empty();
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
  if (row < 0 || row >= m_model->rowCount()) return;
  const ReceiptRow item = m_model->at(row);
  switch (item.kind) {
    case ReceiptRowKind::combo:
      if (m_inputs.onLineTap) {
        const auto tap = m_inputs.onLineTap;
        tap(item.index);
      }
      return;
    case ReceiptRowKind::header:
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
      return;
  }
}

bool TerminalReceiptColumn::event(QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == PosSettingsChangeEvent::type() || type == ui_kit::AppColorsScope::changeEventType() ||
      type == QEvent::ParentChange) {
    // Sizes and colours are read again; the rows' heights follow them.
    setInputs(std::move(m_inputs));
  }
  return QWidget::event(event);
}

bool TerminalReceiptColumn::eventFilter(QObject* watched, QEvent* event) {
  if (m_lines && watched == m_lines->viewport() && event->type() == QEvent::Resize) {
    auto* delegate = static_cast<ReceiptRowDelegate*>(m_lines->itemDelegate());
    delegate->setWidth(m_lines->viewport()->width());
    // Wrapped modifiers and notes take another height in another width.
    m_lines->doItemsLayout();
  }
  if (watched == m_noteBanner && event->type() == QEvent::MouseButtonRelease &&
      m_inputs.onNoteTap) {
    const auto tap = m_inputs.onNoteTap;
    tap();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace cashier

#include "moc_terminal_receipt_column.cpp"
