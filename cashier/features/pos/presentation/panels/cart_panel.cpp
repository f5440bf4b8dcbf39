#include "cashier/features/pos/presentation/panels/cart_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "cashier/features/pos/domain/combo_blocks.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/app_localizations.h"
#include "core/utils/money.h"
#include "ui_kit/pos_button.h"

namespace cashier {

namespace {

constexpr LocalizedText kDineIn{"Dine in", "В зале", "Zalda", "Залда"};
constexpr LocalizedText kTakeaway{"Takeaway", "С собой", "Olib ketish", "Олиб кетиш"};
constexpr LocalizedText kCartEmpty{"Cart is empty", "Корзина пуста", "Savat bo'sh", "Сават бўш"};
constexpr LocalizedText kSubtotal{"Subtotal", "Промежуточная", "Oraliq jami", "Оралиқ жами"};
constexpr LocalizedText kServiceCharge{"Service charge", "Сервисный сбор", "Xizmat haqi",
                                       "Хизмат ҳақи"};
constexpr LocalizedText kDiscount{"Discount", "Скидка", "Chegirma", "Чегирма"};
constexpr LocalizedText kDelivery{"Delivery", "Доставка", "Yetkazib berish", "Етказиб бериш"};

const QColor kSelectedGround = QColor::fromRgb(0xF0FDF4);
const QColor kSelectedText = QColor::fromRgb(0x14532D);

QString money(double amount) {
  return QString::fromStdString(core::formatCurrency(amount));
}

}  // namespace

CartPanel::CartPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("cart-panel"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 8, 12, 8);
  m_owner = new QLabel(this);
  m_owner->setObjectName(QStringLiteral("cart-owner"));
  column->addWidget(m_owner);
  m_tabs = new QWidget(this);
  auto* tabRow = new QHBoxLayout(m_tabs);
  tabRow->setContentsMargins(0, 0, 0, 0);
  column->addWidget(m_tabs);
  m_note = new QLabel(this);
  m_note->setObjectName(QStringLiteral("cart-note"));
  m_note->setWordWrap(true);
  column->addWidget(m_note);
  m_lines = new QListWidget(this);
  m_lines->setObjectName(QStringLiteral("cart-lines"));
  m_lines->setFrameShape(QFrame::NoFrame);
  // The selected line is the terminal's, marked by the rows themselves.
  m_lines->setSelectionMode(QAbstractItemView::NoSelection);
  QFont rows = m_lines->font();
  rows.setPixelSize(15);
  m_lines->setFont(rows);
  connect(m_lines, &QListWidget::itemClicked, this, &CartPanel::onRowClicked);
  column->addWidget(m_lines, 1);
  m_money = new QLabel(this);
  m_money->setObjectName(QStringLiteral("cart-money"));
  column->addWidget(m_money);
  setInputs({});
}

void CartPanel::setInputs(Inputs inputs) {
  m_inputs = std::move(inputs);
  static const AppLocalizationsEn english;
  const AppLocalizations& l10n = m_inputs.l10n ? *m_inputs.l10n : english;

  m_owner->setText(m_inputs.ownerName.value_or(QStringLiteral("—")));
  qDeleteAll(m_tabs->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
  const bool tabs = m_inputs.orderType == core::OrderType::dineIn;
  if (tabs) {
    const auto tab = [&](CartTab which, const LocalizedText& label, const char* key) {
      const bool current = m_inputs.cartTab == which;
      auto* button = new ui_kit::PosButton(
          {.label = l10n.text(label),
           .onPressed = m_inputs.onCartTab ? std::function<void()>([this, which] {
             const auto set = m_inputs.onCartTab;
             set(which);
           })
                                           : std::function<void()>(),
           .height = 40,
           .outlined = !current,
           .fontSize = 14},
          m_tabs);
      button->setObjectName(QString::fromUtf8(key));
      m_tabs->layout()->addWidget(button);
    };
    tab(CartTab::dineIn, kDineIn, "cart-tab-dine-in");
    tab(CartTab::takeaway, kTakeaway, "cart-tab-takeaway");
  }
  m_tabs->setVisible(tabs);
  m_note->setText(m_inputs.note);
  m_note->setVisible(!m_inputs.note.trimmed().isEmpty());

  m_lines->clear();
  bool selectedShown = false;
  std::vector<size_t> shownLines;
  for (size_t index = 0; index < m_inputs.lines.size(); ++index) {
    const core::OrderItem& line = m_inputs.lines[index];
    const bool shown = !tabs || line.takeaway == (m_inputs.cartTab == CartTab::takeaway);
    if (!shown) continue;
    shownLines.push_back(index);
    auto* row =
        new QListWidgetItem(QString::fromStdString(lineQuantityLabel(line)) +
                                QStringLiteral(" × ") + QString::fromStdString(line.productName) +
                                QStringLiteral("    ") + money(line.totalPrice),
                            m_lines);
    row->setData(Qt::UserRole, QVariant::fromValue(static_cast<qulonglong>(index)));
    row->setSizeHint(QSize(0, 48));
    if (m_inputs.selectedLine == index) {
      // Marked as the receipt column marks its selected line.
      row->setBackground(kSelectedGround);
      row->setForeground(kSelectedText);
      QFont bold = m_lines->font();
      bold.setBold(true);
      row->setFont(bold);
      selectedShown = true;
    }
  }
  if (m_lines->count() == 0) {
    auto* empty = new QListWidgetItem(l10n.text(kCartEmpty), m_lines);
    empty->setFlags(Qt::NoItemFlags);
  }

  // A line hidden by the other tab keeps its selection but shows no controls.
  delete m_lineActions;
  delete m_comboActions;
  auto* column = static_cast<QVBoxLayout*>(layout());
  if (selectedShown && m_inputs.lineActions) {
    m_lineActions = m_inputs.lineActions(*m_inputs.selectedLine);
    if (m_lineActions) {
      m_lineActions->setContentsMargins(qRound(s(this, 12)), qRound(s(this, 6)),
                                        qRound(s(this, 12)), qRound(s(this, 8)));
      column->insertWidget(column->indexOf(m_lines) + 1, m_lineActions);
    }
  }
  if (selectedShown && !m_inputs.readOnly) {
    // Copies fold only among the lines of the tab shown.
    const auto lineOf = [this](size_t index) -> const core::OrderItem& {
      return m_inputs.lines[index];
    };
    for (const auto& block : comboBlocks(shownLines, lineOf)) {
      if (!block.comboName) continue;
      if (std::find(block.rows.begin(), block.rows.end(), *m_inputs.selectedLine) ==
          block.rows.end())
        continue;
      m_comboActions = comboActions({block.rows.front(), *block.instanceId(), block.copies()},
                                    {.onAdd = m_inputs.onAddComboCopy,
                                     .onRemove = m_inputs.onRemoveComboInstance,
                                     .onEdit = m_inputs.onEditComboInstance},
                                    l10n, this);
      column->insertWidget(column->indexOf(m_lines) + 1, m_comboActions);
      break;
    }
  }

  const ReceiptFigures& f = m_inputs.figures;
  QStringList rows{l10n.text(kSubtotal) + QStringLiteral(": ") + money(f.subtotal)};
  if (f.serviceCharge > 0)
    rows << l10n.text(kServiceCharge) + QStringLiteral(": ") + money(f.serviceCharge);
  if (f.discount > 0) rows << l10n.text(kDiscount) + QStringLiteral(": -") + money(f.discount);
  if (f.deliveryFee > 0) rows << l10n.text(kDelivery) + QStringLiteral(": ") + money(f.deliveryFee);
  if (f.deliveryMinWarning) rows << *f.deliveryMinWarning;
  m_money->setText(rows.join(u'\n'));
}

void CartPanel::onRowClicked(QListWidgetItem* item) {
  if (!item || !m_inputs.onLineTap) return;
  const QVariant data = item->data(Qt::UserRole);
  if (!data.isValid()) return;
  const auto index = static_cast<size_t>(data.toULongLong());
  // The tap hands the panel new inputs, which rebuild the rows.
  const auto tap = m_inputs.onLineTap;
  tap(m_inputs.selectedLine == index ? std::nullopt : std::optional<size_t>(index));
}

}  // namespace cashier

#include "moc_cart_panel.cpp"
