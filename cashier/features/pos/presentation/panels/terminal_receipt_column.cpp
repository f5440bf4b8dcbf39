#include "cashier/features/pos/presentation/panels/terminal_receipt_column.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <vector>

#include "cashier/core/ui/list_model_adapter.h"
#include "cashier/features/pos/domain/combo_blocks.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/app_localizations.h"
#include "core/utils/money.h"
#include "ui_kit/kept_text.h"
#include "ui_kit/pos_button.h"

namespace cashier {

namespace {

constexpr LocalizedText kGuest{"GUEST ", "ГОСТЬ ", "MEHMON ", "МЕҲМОН "};
constexpr LocalizedText kTakeaway{"Takeaway", "С собой", "Olib ketish", "Олиб кетиш"};
constexpr LocalizedText kComboCount{"Combo count", "Количество комбо", "Combo soni", "Комбо сони"};
constexpr LocalizedText kCartEmpty{"Cart is empty", "Корзина пуста", "Savat bo'sh", "Сават бўш"};
constexpr LocalizedText kTapProduct{"Tap a product to add it", "Нажмите на продукт, чтобы добавить",
                                    "Mahsulot qo'shish uchun bosing", "Маҳсулот қўшиш учун босинг"};
constexpr LocalizedText kDineIn{"Dine in", "В зале", "Zalda", "Залда"};
constexpr LocalizedText kDelivery{"Delivery", "Доставка", "Yetkazib berish", "Етказиб бериш"};
constexpr LocalizedText kFree{"Free", "Бесплатно", "Bepul", "Бепул"};
constexpr LocalizedText kOrderRow{"Order", "Заказ", "Buyurtma", "Буюртма"};
constexpr LocalizedText kServiceChargeOpen{"Service charge (", "Сервисный сбор (", "Xizmat haqi (",
                                           "Хизмат ҳақи ("};
constexpr LocalizedText kTakeawayServiceCharge{"Takeaway service charge", "Сервисный сбор за вынос",
                                               "Olib ketish xizmat haqi", "Олиб кетиш хизмат ҳақи"};
constexpr LocalizedText kDiscount{"Discount", "Скидка", "Chegirma", "Чегирма"};
constexpr LocalizedText kServiceCharge{"Service charge", "Сервисный сбор", "Xizmat haqi",
                                       "Хизмат ҳақи"};
constexpr LocalizedText kSubtotal{"Subtotal", "Промежуточная", "Oraliq jami", "Оралиқ жами"};
constexpr LocalizedText kTotal{"TOTAL", "ИТОГО", "JAMI", "ЖАМИ"};
constexpr LocalizedText kSaving{"Saving...", "Сохраняется...", "Saqlanmoqda...", "Сақланмоқда..."};
constexpr LocalizedText kSave{"Save", "Сохранить", "Saqlash", "Сақлаш"};
constexpr LocalizedText kSaved{"Saved", "Сохранено", "Saqlangan", "Сақланган"};
constexpr LocalizedText kReopen{"Reopen", "Открыть", "Ochish", "Очиш"};
constexpr LocalizedText kBill{"Bill", "Счёт", "Hisob", "Ҳисоб"};
constexpr LocalizedText kPay{"Pay", "Оплатить", "To'lash", "Тўлаш"};

const QColor kGreen = QColor::fromRgb(0x38A169);
const QColor kBlue = QColor::fromRgb(0x1D4ED8);
const QColor kRed = QColor::fromRgb(0xEF4444);
const QColor kSlate = QColor::fromRgb(0x64748B);

QString money(double amount) {
  return QString::fromStdString(core::formatCurrency(amount));
}

// A percent as a whole number when it is one, else with its decimals.
QString percentText(double percent) {
  return QString::number(std::round(percent));
}

QLabel* textLabel(QWidget* parent, int pixelSize, bool bold, const QColor& color = {}) {
  auto* label = new QLabel(parent);
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  label->setFont(font);
  if (color.isValid()) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
  }
  return label;
}

}  // namespace

// One row of the line list: a group's header or one of the order's lines.
struct ReceiptRow {
  std::string id;
  bool header = false;
  QString title{};
  double amount = 0;
  bool active = false;
  bool takeawayGroup = false;
  size_t group = 0;
  // The band over a combo instance and its folded copies; a tap selects its first line.
  bool combo = false;
  size_t copies = 0;
  // Lines, and the count caption of a combo band.
  QString detail{};
  size_t index = 0;
  bool selected = false;

  bool operator==(const ReceiptRow&) const = default;
};

class ReceiptRowModel : public ListModelAdapter<ReceiptRow> {
 public:
  explicit ReceiptRowModel(QObject* parent)
      : ListModelAdapter<ReceiptRow>(
            [](const ReceiptRow& row) -> const std::string& { return row.id; },
            [](const ReceiptRow& row, int role) {
              return role == Qt::DisplayRole ? QVariant(row.title) : QVariant();
            },
            parent) {}
};

namespace {

// Paints the rows: a header band per titled group, a name, detail and total per line.
class ReceiptRowDelegate : public QStyledItemDelegate {
 public:
  ReceiptRowDelegate(ReceiptRowModel& model, QObject* parent)
      : QStyledItemDelegate(parent), m_model(model) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const ReceiptRow& row = m_model.at(index.row());
    return {option.rect.width(), row.header ? 36 : 56};
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const ReceiptRow& row = m_model.at(index.row());
    m_shaped.resize(static_cast<std::size_t>(m_model.rowCount()));
    RowShapes& shaped = m_shaped[static_cast<std::size_t>(index.row())];
    const QRect box = option.rect;
    painter->save();
    QColor text = QColor::fromRgb(0x0F172A);
    if (row.combo) {
      // The name and the amount of every copy over the number of copies.
      painter->fillRect(QRect(box.left(), box.top(), box.width(), 1), QColor::fromRgb(0xCBD5E1));
      painter->fillRect(QRect(box.left(), box.top(), 3, box.height()), kGreen);
      const QRect inner = box.adjusted(13, 8, -16, -8);
      const QRect top(inner.left(), inner.top(), inner.width(), inner.height() / 2);
      const QRect bottom(inner.left(), inner.center().y(), inner.width(), inner.height() / 2);
      QFont font = option.font;
      font.setPixelSize(15);
      font.setBold(true);
      painter->setFont(font);
      painter->setPen(text);
      shaped.title.draw(*painter, top, Qt::AlignVCenter | Qt::AlignLeft, row.title);
      shaped.amount.draw(*painter, top, Qt::AlignVCenter | Qt::AlignRight, money(row.amount));
      font.setWeight(QFont::ExtraBold);
      painter->setFont(font);
      shaped.copies.draw(*painter, bottom, Qt::AlignVCenter | Qt::AlignRight,
                         QString::number(row.copies));
      font.setPixelSize(11);
      font.setWeight(QFont::Normal);
      painter->setFont(font);
      painter->setPen(kSlate);
      shaped.detail.draw(*painter, bottom, Qt::AlignVCenter | Qt::AlignLeft, row.detail);
    } else if (row.header) {
      QColor ground = QColor::fromRgb(0xF8FAFC);
      if (row.takeawayGroup) {
        ground = QColor::fromRgb(0xFAF5FF);
        text = QColor::fromRgb(0x6B21A8);
        painter->fillRect(box, ground);
        painter->fillRect(QRect(box.left(), box.top(), 3, box.height()), QColor::fromRgb(0x9F7AEA));
      } else if (row.active) {
        ground = QColor::fromRgb(0xDCFCE7);
        text = QColor::fromRgb(0x14532D);
        painter->fillRect(box, ground);
        painter->fillRect(QRect(box.left(), box.top(), 3, box.height()), kGreen);
      } else {
        painter->fillRect(box, ground);
        text = kSlate;
      }
      QFont font = option.font;
      font.setPixelSize(13);
      font.setWeight(QFont::Black);
      painter->setFont(font);
      painter->setPen(text);
      const QRect inner = box.adjusted(13, 0, -16, 0);
      shaped.title.draw(*painter, inner, Qt::AlignVCenter | Qt::AlignLeft, row.title);
      font.setPixelSize(12);
      font.setWeight(QFont::Bold);
      painter->setFont(font);
      painter->setPen(QColor::fromRgb(0x94A3B8));
      shaped.amount.draw(*painter, inner, Qt::AlignVCenter | Qt::AlignRight, money(row.amount));
    } else {
      if (row.selected) {
        painter->fillRect(box, QColor::fromRgb(0xF0FDF4));
        painter->fillRect(QRect(box.left(), box.top(), 3, box.height()), kGreen);
        text = QColor::fromRgb(0x14532D);
      }
      const QRect inner = box.adjusted(13, 8, -16, -8);
      QFont font = option.font;
      font.setPixelSize(15);
      font.setBold(true);
      painter->setFont(font);
      painter->setPen(text);
      const QString total = money(row.amount);
      const int totalWidth = QFontMetrics(font).horizontalAdvance(total);
      const QRect nameBox(inner.left(), inner.top(), inner.width() - totalWidth - 12,
                          inner.height() / 2);
      shaped.title.draw(*painter, nameBox, Qt::AlignLeft | Qt::AlignVCenter,
                        shaped.cut.of(row.title, font, nameBox.width()));
      shaped.amount.draw(*painter, inner, Qt::AlignRight | Qt::AlignVCenter, total);
      font.setPixelSize(12);
      painter->setFont(font);
      painter->setPen(kSlate);
      shaped.detail.draw(
          *painter, QRect(inner.left(), inner.center().y(), nameBox.width(), inner.height() / 2),
          Qt::AlignLeft | Qt::AlignVCenter, row.detail);
      painter->fillRect(QRect(box.left(), box.bottom(), box.width(), 1), QColor::fromRgb(0xEEF2F6));
    }
    painter->restore();
  }

 private:
  // A row's texts shaped for its last paint; the list repaints rows far more
  // often than their texts change.
  struct RowShapes {
    ui_kit::KeptText title;
    ui_kit::KeptText amount;
    ui_kit::KeptText copies;
    ui_kit::KeptText detail;
    ui_kit::KeptCut cut;
  };

  ReceiptRowModel& m_model;
  mutable std::vector<RowShapes> m_shaped;
};

QString quantityDetail(const core::OrderItem& item) {
  if (item.weight && *item.weight > 0) {
    return QString::number(*item.weight, 'g', 4) + QStringLiteral(" kg × ") + money(item.unitPrice);
  }
  return QString::number(item.quantity) + QStringLiteral(" × ") + money(item.unitPrice);
}

}  // namespace

QWidget* comboActions(const SelectedCombo& block, const ComboBlockActions& actions,
                      const AppLocalizations& l10n, QWidget* parent) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(QStringLiteral("receipt-combo-actions"));
  auto* bar = new QHBoxLayout(panel);
  bar->setContentsMargins(13, 4, 14, 0);
  bar->setSpacing(10);
  const std::string index = std::to_string(block.first);
  const auto button = [&](const char* key, ui_kit::Icon icon,
                          const std::function<void(const std::string&)>& action) {
    auto* made = new ui_kit::PosButton(
        {.onPressed = action
                          ? std::function<void()>([action, id = block.instanceId] { action(id); })
                          : std::function<void()>(),
         .icon = icon,
         .color = kSlate,
         .minWidth = 34,
         .height = 30,
         .outlined = true},
        panel);
    made->setObjectName(QString::fromStdString(key + index));
    return made;
  };
  bar->addWidget(button("combo-edit-", ui_kit::Icon::edit, actions.onEdit));
  bar->addStretch(1);
  auto* caption = textLabel(panel, 11, false, kSlate);
  caption->setText(l10n.text(kComboCount));
  bar->addWidget(caption);
  bar->addWidget(button("combo-remove-", ui_kit::Icon::remove, actions.onRemove));
  auto* count = textLabel(panel, 15, true);
  count->setText(QString::number(block.copies));
  count->setObjectName(QString::fromStdString("combo-count-" + index));
  bar->addWidget(count);
  bar->addWidget(button("combo-add-", ui_kit::Icon::add, actions.onAdd));
  return panel;
}

double receiptColumnWidth(double windowWidth) {
  return std::clamp(windowWidth * 0.4, 420.0, 760.0);
}

std::optional<int> receiptColumnFixedWidth(double width) {
  if (std::isnan(width) || width <= 0) return std::nullopt;
  return static_cast<int>(std::lround(std::min(width, 1e6)));
}

TerminalReceiptColumn::TerminalReceiptColumn(QWidget* parent)
    : QWidget(parent), m_column(new QVBoxLayout(this)) {
  setAutoFillBackground(true);
  m_column->setContentsMargins(0, 0, 0, 0);
  m_column->setSpacing(0);

  m_strip = new ReceiptHeaderStrip(this);
  m_column->addWidget(m_strip);

  m_takeawayBanner = new QWidget(this);
  m_takeawayBanner->setObjectName(QStringLiteral("terminal-cart-takeaway-mode"));
  auto* bannerRow = new QHBoxLayout(m_takeawayBanner);
  bannerRow->setContentsMargins(13, 6, 13, 6);
  m_takeawayLabel = textLabel(m_takeawayBanner, 14, true, QColor::fromRgb(0x6B21A8));
  bannerRow->addWidget(m_takeawayLabel, 1);
  m_exitTakeaway =
      new ui_kit::PosButton({.height = 36, .outlined = true, .fontSize = 13}, m_takeawayBanner);
  m_exitTakeaway->setObjectName(QStringLiteral("terminal-cart-exit-takeaway"));
  bannerRow->addWidget(m_exitTakeaway);
  m_column->addWidget(m_takeawayBanner);

  m_note = textLabel(this, 13, false, QColor::fromRgb(0xB45309));
  m_note->setObjectName(QStringLiteral("terminal-order-note"));
  m_note->setWordWrap(true);
  m_note->setContentsMargins(13, 8, 13, 8);
  m_note->installEventFilter(this);
  m_column->addWidget(m_note);

  m_model = new ReceiptRowModel(this);
  m_lines = new QListView(this);
  m_lines->setObjectName(QStringLiteral("terminal-receipt-lines"));
  m_lines->setModel(m_model);
  m_lines->setItemDelegate(new ReceiptRowDelegate(*m_model, m_lines));
  m_lines->setUniformItemSizes(false);
  m_lines->setFrameShape(QFrame::NoFrame);
  m_lines->setSelectionMode(QAbstractItemView::NoSelection);
  m_lines->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  // Rows take the view's width; a sideways bar would only hide the last row.
  m_lines->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  connect(m_lines, &QListView::clicked, this,
          [this](const QModelIndex& index) { onRowClicked(index.row()); });
  m_column->addWidget(m_lines, 1);

  m_empty = new QWidget(this);
  m_empty->setObjectName(QStringLiteral("terminal-receipt-empty"));
  auto* emptyColumn = new QVBoxLayout(m_empty);
  m_emptyTitle = textLabel(m_empty, 16, true, kSlate);
  m_emptyHint = textLabel(m_empty, 13, false, kSlate);
  m_emptyTitle->setAlignment(Qt::AlignCenter);
  m_emptyHint->setAlignment(Qt::AlignCenter);
  emptyColumn->addStretch(1);
  emptyColumn->addWidget(m_emptyTitle);
  emptyColumn->addWidget(m_emptyHint);
  emptyColumn->addStretch(1);
  m_column->addWidget(m_empty, 1);

  auto* footer = new QWidget(this);
  footer->setObjectName(QStringLiteral("receipt-money-footer"));
  auto* footerColumn = new QVBoxLayout(footer);
  footerColumn->setContentsMargins(0, 8, 0, 0);
  footerColumn->setSpacing(4);
  m_warning = textLabel(footer, 12, true, kRed);
  m_warning->setObjectName(QStringLiteral("receipt-delivery-warning"));
  m_warning->setContentsMargins(22, 0, 22, 0);
  footerColumn->addWidget(m_warning);
  m_delivery = textLabel(footer, 13, false, kSlate);
  m_delivery->setObjectName(QStringLiteral("receipt-delivery"));
  m_delivery->setContentsMargins(22, 0, 22, 0);
  footerColumn->addWidget(m_delivery);
  m_split = textLabel(footer, 13, false, kSlate);
  m_split->setObjectName(QStringLiteral("receipt-split"));
  m_split->setContentsMargins(22, 0, 22, 0);
  footerColumn->addWidget(m_split);

  auto* totals = new QWidget(footer);
  auto* totalsRow = new QHBoxLayout(totals);
  totalsRow->setContentsMargins(0, 0, 0, 0);
  totalsRow->setSpacing(0);
  auto* adjustments = new QWidget(totals);
  adjustments->setObjectName(QStringLiteral("receipt-adjustment-column"));
  adjustments->setFixedWidth(190);
  auto* adjustmentColumn = new QVBoxLayout(adjustments);
  adjustmentColumn->setContentsMargins(16, 12, 16, 12);
  m_discountCell = new QWidget(adjustments);
  m_discountCell->setObjectName(QStringLiteral("receipt-discount-cell"));
  m_discountCell->installEventFilter(this);
  auto* discountColumn = new QVBoxLayout(m_discountCell);
  discountColumn->setContentsMargins(0, 0, 0, 0);
  m_discountCaption = textLabel(m_discountCell, 11, true, kSlate);
  m_discountValue = textLabel(m_discountCell, 19, true);
  m_discountValue->setObjectName(QStringLiteral("receipt-discount-value"));
  discountColumn->addWidget(m_discountCaption);
  discountColumn->addWidget(m_discountValue);
  adjustmentColumn->addWidget(m_discountCell);
  m_serviceCaption = textLabel(adjustments, 11, true, kSlate);
  m_serviceValue = textLabel(adjustments, 19, true);
  m_serviceValue->setObjectName(QStringLiteral("receipt-service-value"));
  adjustmentColumn->addWidget(m_serviceCaption);
  adjustmentColumn->addWidget(m_serviceValue);
  totalsRow->addWidget(adjustments);

  auto* bands = new QWidget(totals);
  auto* bandColumn = new QVBoxLayout(bands);
  bandColumn->setContentsMargins(0, 0, 0, 0);
  bandColumn->setSpacing(0);
  const auto band = [&](const char* key, int height, QLabel*& caption, QLabel*& value,
                        int valueSize, const QColor& valueColor) {
    auto* box = new QWidget(bands);
    box->setObjectName(QString::fromUtf8(key));
    box->setFixedHeight(height);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(22, 0, 22, 0);
    row->setSpacing(12);
    caption = textLabel(box, 14, true, kSlate);
    value = textLabel(box, valueSize, true, valueColor);
    value->setObjectName(
        QString::fromUtf8(key).replace(QStringLiteral("band"), QStringLiteral("value")));
    row->addWidget(caption, 1);
    row->addWidget(value);
    bandColumn->addWidget(box);
  };
  band("receipt-subtotal-band", 62, m_subtotalCaption, m_subtotalValue, 18, {});
  band("receipt-total-band", 88, m_totalCaption, m_totalValue, 30, kGreen);
  totalsRow->addWidget(bands, 1);
  footerColumn->addWidget(totals);

  auto* buttons = new QWidget(footer);
  auto* buttonRow = new QHBoxLayout(buttons);
  buttonRow->setContentsMargins(14, 12, 14, 12);
  buttonRow->setSpacing(10);
  m_left = new ui_kit::PosButton({.height = 62}, buttons);
  m_left->setObjectName(QStringLiteral("receipt-left-button"));
  m_main = new ui_kit::PosButton({.height = 62}, buttons);
  m_main->setObjectName(QStringLiteral("receipt-main-button"));
  buttonRow->addWidget(m_left, 1);
  buttonRow->addWidget(m_main, 1);
  footerColumn->addWidget(buttons);
  m_column->addWidget(footer);

  setInputs({});
}

TerminalReceiptColumn::~TerminalReceiptColumn() = default;

ui_kit::PosButton* TerminalReceiptColumn::leftButton() const {
  return m_left->isHidden() ? nullptr : m_left;
}

void TerminalReceiptColumn::setInputs(Inputs inputs) {
  m_inputs = std::move(inputs);
  static const AppLocalizationsEn english;
  const AppLocalizations& l10n = m_inputs.l10n ? *m_inputs.l10n : english;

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
                              .color = QColor::fromRgb(0x6B21A8),
                              .height = 36,
                              .outlined = true,
                              .fontSize = 13});
  m_note->setText(m_inputs.note);
  m_note->setVisible(!m_inputs.note.trimmed().isEmpty());

  std::vector<ReceiptRow> rows;
  bool hasLines = false;
  std::optional<SelectedCombo> selectedCombo;
  for (size_t g = 0; g < m_inputs.groups.size(); ++g) {
    const GuestGroup& group = m_inputs.groups[g];
    const bool takeaway = group.kind == GuestGroupKind::takeaway;
    if (takeaway || group.guestNo) {
      double sum = 0;
      for (const auto& line : group.lines) sum += line.item.totalPrice;
      rows.push_back({
          .id =
              takeaway ? std::string("group:takeaway") : "group:" + std::to_string(*group.guestNo),
          .header = true,
          .title =
              takeaway ? l10n.text(kTakeaway) : l10n.text(kGuest) + QString::number(*group.guestNo),
          .amount = sum,
          .active = takeaway ? m_inputs.takeawayMode
                             : !m_inputs.takeawayMode && m_inputs.activeGuest == group.guestNo,
          .takeawayGroup = takeaway,
          .group = g,
      });
    }
    const auto lineOf = [](const GuestGroupLine& line) -> const core::OrderItem& {
      return line.item;
    };
    for (const auto& block : comboBlocks(group.lines, lineOf)) {
      if (block.comboName) {
        rows.push_back({
            .id = "combo:" + *block.instanceId(),
            .title = QString::fromStdString(*block.comboName),
            .amount = comboBlockSum(block, lineOf),
            .group = g,
            .combo = true,
            .copies = block.copies(),
            .detail = l10n.text(kComboCount),
            .index = block.rows.front().index,
        });
        for (const auto& line : block.rows) {
          if (m_inputs.selectedLine == line.index) {
            selectedCombo = {block.rows.front().index, *block.instanceId(), block.copies()};
          }
        }
      }
      for (const auto& line : block.rows) {
        hasLines = true;
        rows.push_back({
            .id = "line:" + line.item.id,
            .title = QString::fromStdString(line.item.productName),
            .amount = line.item.totalPrice,
            .group = g,
            .detail = quantityDetail(line.item),
            .index = line.index,
            .selected = m_inputs.selectedLine == line.index,
        });
      }
    }
  }
  m_model->apply(rows);
  m_lines->setVisible(hasLines);
  m_empty->setVisible(!hasLines);
  m_emptyTitle->setText(l10n.text(kCartEmpty));
  m_emptyHint->setText(l10n.text(kTapProduct));

  delete m_lineActions;
  delete m_comboActions;
  if (m_inputs.selectedLine && m_inputs.lineActions) {
    m_lineActions = m_inputs.lineActions(*m_inputs.selectedLine);
    if (m_lineActions) {
      m_lineActions->setContentsMargins(qRound(s(this, 13)), 0, qRound(s(this, 14)),
                                        qRound(s(this, 10)));
      m_column->insertWidget(m_column->indexOf(m_lines) + 1, m_lineActions);
    }
  }
  if (selectedCombo && !m_inputs.readOnly) {
    m_comboActions = comboActions(*selectedCombo,
                                  {.onAdd = m_inputs.onAddComboCopy,
                                   .onRemove = m_inputs.onRemoveComboInstance,
                                   .onEdit = m_inputs.onEditComboInstance},
                                  l10n, this);
    m_column->insertWidget(m_column->indexOf(m_lines) + 1, m_comboActions);
  }
  updateFooter();
}

void TerminalReceiptColumn::updateFooter() {
  static const AppLocalizationsEn english;
  const AppLocalizations& l10n = m_inputs.l10n ? *m_inputs.l10n : english;
  const ReceiptFigures& f = m_inputs.figures;

  m_warning->setText(f.deliveryMinWarning.value_or(QString()));
  m_warning->setVisible(f.deliveryMinWarning.has_value());
  m_delivery->setVisible(f.deliveryFee > 0 || f.deliveryIsFree);
  m_delivery->setText(l10n.text(kDelivery) + QStringLiteral(": ") +
                      (f.deliveryFee > 0 ? money(f.deliveryFee) : l10n.text(kFree)));
  const bool split = f.dineInSubtotal > 0 && f.takeawaySubtotal > 0;
  const QString serviceText =
      l10n.text(kServiceChargeOpen) + percentText(f.servicePercent) + QStringLiteral("%)");
  if (split) {
    QStringList rows{l10n.text(kOrderRow) + QStringLiteral(": ") + money(f.dineInSubtotal)};
    const double dineInService = f.serviceCharge - f.takeawayServiceCharge;
    if (dineInService > 0) rows << serviceText + QStringLiteral(": ") + money(dineInService);
    rows << l10n.text(kTakeaway) + QStringLiteral(": ") + money(f.takeawaySubtotal);
    if (f.takeawayServiceCharge > 0) {
      rows << l10n.text(kTakeawayServiceCharge) + QStringLiteral(": ") +
                  money(f.takeawayServiceCharge);
    }
    m_split->setText(rows.join(u'\n'));
  }
  m_split->setVisible(split);

  m_discountCaption->setText(l10n.text(kDiscount).toUpper());
  m_discountValue->setText(f.discount > 0 ? QStringLiteral("-") + money(f.discount) : money(0));
  // A cursor set anew is made anew and announced to the window each time.
  const Qt::CursorShape discountCursor =
      !m_inputs.readOnly && m_inputs.onDiscount ? Qt::PointingHandCursor : Qt::ArrowCursor;
  if (!m_discountCell->testAttribute(Qt::WA_SetCursor) ||
      m_discountCell->cursor().shape() != discountCursor) {
    m_discountCell->setCursor(discountCursor);
  }
  m_serviceCaption->setText(l10n.text(kServiceCharge).toUpper());
  m_serviceValue->setText(money(f.serviceCharge));
  QString subtotalCaption = l10n.text(kSubtotal);
  if (!split && f.servicePercent > 0) subtotalCaption += QStringLiteral(" · ") + serviceText;
  m_subtotalCaption->setText(subtotalCaption);
  m_subtotalValue->setText(money(f.subtotal));
  m_totalCaption->setText(l10n.text(kTotal));
  m_totalValue->setText(money(f.total));

  bool hasLines = false;
  for (const auto& group : m_inputs.groups) hasLines = hasLines || !group.lines.empty();
  const bool payable = m_inputs.canTakePayment && m_inputs.onPay;
  const bool mainIsBill =
      m_inputs.phase == TerminalFooterPhase::saveAndBill || (m_inputs.readOnly && !payable);
  const bool reopen = m_inputs.phase == TerminalFooterPhase::unfreezeAndPay && !m_inputs.readOnly &&
                      m_inputs.onUnfreeze;
  const bool save = !m_inputs.readOnly && m_inputs.onSave;
  const bool secondBill = !mainIsBill && m_inputs.readOnly;
  const auto when = [](bool enabled, const std::function<void()>& action) {
    return enabled ? action : std::function<void()>();
  };
  const ui_kit::PosButton::Options bill{.label = l10n.text(kBill),
                                        .onPressed = when(hasLines, m_inputs.onPreCheck),
                                        .icon = ui_kit::Icon::receiptLong,
                                        .color = kGreen,
                                        .height = 62,
                                        .outlined = true};
  if (reopen) {
    m_left->setOptions({.label = l10n.text(kReopen),
                        .onPressed = m_inputs.onUnfreeze,
                        .icon = ui_kit::Icon::lockOpen,
                        .color = kBlue,
                        .height = 62,
                        .outlined = true});
  } else if (save) {
    const LocalizedText& label = m_inputs.busy ? kSaving : m_inputs.unsaved ? kSave : kSaved;
    m_left->setOptions(
        {.label = l10n.text(label),
         .onPressed = when(hasLines && !m_inputs.busy && m_inputs.unsaved, m_inputs.onSave),
         .icon = m_inputs.unsaved ? ui_kit::Icon::shoppingBag : ui_kit::Icon::check,
         .color = kBlue,
         .height = 62,
         .loading = m_inputs.busy});
  } else if (secondBill) {
    m_left->setOptions(bill);
  }
  m_left->setVisible(reopen || save || secondBill);
  if (mainIsBill) {
    m_main->setOptions(bill);
  } else {
    m_main->setOptions({.label = l10n.text(kPay),
                        .onPressed = when(payable && hasLines, m_inputs.onPay),
                        .icon = ui_kit::Icon::pointOfSale,
                        .color = kGreen,
                        .height = 62});
  }
}

void TerminalReceiptColumn::onRowClicked(int row) {
  if (row < 0 || row >= m_model->rowCount()) return;
  const ReceiptRow item = m_model->at(row);
  if (item.combo) {
    if (m_inputs.onLineTap) {
      const auto tap = m_inputs.onLineTap;
      tap(item.index);
    }
    return;
  }
  if (item.header) {
    if (m_inputs.onGroupTap && item.group < m_inputs.groups.size()) {
      // The tap may hand the column new inputs.
      const auto tap = m_inputs.onGroupTap;
      const GuestGroup group = m_inputs.groups[item.group];
      tap(group);
    }
    return;
  }
  if (!m_inputs.onLineTap) return;
  const auto tap = m_inputs.onLineTap;
  tap(item.selected ? std::nullopt : std::optional<size_t>(item.index));
}

bool TerminalReceiptColumn::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    std::function<void()> tap;
    if (watched == m_note) tap = m_inputs.onNoteTap;
    if (watched == m_discountCell && !m_inputs.readOnly) tap = m_inputs.onDiscount;
    if (tap) {
      tap();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace cashier

#include "moc_terminal_receipt_column.cpp"
