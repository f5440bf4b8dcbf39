#include "cashier/features/pos/presentation/panels/order_screen_mobile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "cashier/l10n/app_localizations.h"
#include "ui_kit/pos_button.h"

namespace cashier {

namespace {

constexpr LocalizedText kMenu{"MENU", "МЕНЮ", "MENYU", "МЕНЮ"};
constexpr LocalizedText kOrder{"ORDER", "ЗАКАЗ", "ZAKAZ", "ЗАКАЗ"};

const QColor kDark = QColor::fromRgb(0x1A202C);
const QColor kGreen = QColor::fromRgb(0x38A169);
const QColor kBlue = QColor::fromRgb(0x1D4ED8);

// The dark band under the pages.
class FooterBand : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), kDark); }
};

}  // namespace

OrderScreenMobile::OrderScreenMobile(QWidget* header, QWidget* menu, QWidget* cart, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("OrderScreenMobile"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  header->setParent(this);
  column->addWidget(header);

  auto* tabs = new QWidget(this);
  tabs->setObjectName(QStringLiteral("order-screen-menu-zakaz-switch"));
  auto* tabRow = new QHBoxLayout(tabs);
  tabRow->setContentsMargins(8, 6, 8, 6);
  m_menuTab = new ui_kit::PosButton({.height = 40}, tabs);
  m_menuTab->setObjectName(QStringLiteral("order-screen-tab-menu"));
  m_cartTab = new ui_kit::PosButton({.height = 40}, tabs);
  m_cartTab->setObjectName(QStringLiteral("order-screen-tab-cart"));
  tabRow->addWidget(m_menuTab, 1);
  tabRow->addWidget(m_cartTab, 1);
  column->addWidget(tabs);

  m_pages = new QStackedWidget(this);
  m_pages->addWidget(menu);
  m_pages->addWidget(cart);
  column->addWidget(m_pages, 1);

  auto* footer = new FooterBand(this);
  footer->setObjectName(QStringLiteral("order-screen-footer"));
  auto* footerColumn = new QVBoxLayout(footer);
  footerColumn->setContentsMargins(12, 10, 12, 12);
  auto* totalRow = new QHBoxLayout();
  m_totalLabel = new QLabel(footer);
  m_total = new QLabel(footer);
  m_total->setObjectName(QStringLiteral("order-screen-total"));
  for (QLabel* label : {m_totalLabel, m_total}) {
    QFont font = label->font();
    font.setPixelSize(label == m_total ? 22 : 14);
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
  }
  totalRow->addWidget(m_totalLabel, 1);
  totalRow->addWidget(m_total);
  footerColumn->addLayout(totalRow);
  auto* buttonRow = new QHBoxLayout();
  buttonRow->setSpacing(10);
  m_primary = new ui_kit::PosButton({.height = 56}, footer);
  m_primary->setObjectName(QStringLiteral("order-screen-primary"));
  m_secondary = new ui_kit::PosButton({.height = 56}, footer);
  m_secondary->setObjectName(QStringLiteral("order-screen-secondary"));
  buttonRow->addWidget(m_primary, 1);
  buttonRow->addWidget(m_secondary, 1);
  footerColumn->addLayout(buttonRow);
  column->addWidget(footer);
  setInputs({});
}

int OrderScreenMobile::shownPage() const {
  return m_pages->currentIndex();
}

void OrderScreenMobile::setInputs(Inputs inputs) {
  m_inputs = std::move(inputs);
  static const AppLocalizationsEn english;
  const AppLocalizations& l10n = m_inputs.l10n ? *m_inputs.l10n : english;
  const int page = m_inputs.page == 1 ? 1 : 0;
  m_pages->setCurrentIndex(page);
  const auto tab = [&](int index) -> ui_kit::PosButton::Options {
    return {.label = l10n.text(index == 0 ? kMenu : kOrder),
            .onPressed = index == page || !m_inputs.onPageChanged
                             ? std::function<void()>()
                             : std::function<void()>([this, index] {
                                 const auto changed = m_inputs.onPageChanged;
                                 changed(index);
                               }),
            // The page shown is filled, the other outlined in white on the dark band.
            .color = index == page ? kGreen : QColor(Qt::white),
            .disabledColor = kGreen,
            .disabledForegroundColor = QColor(Qt::white),
            .height = 40,
            .outlined = index != page,
            .fontSize = 14};
  };
  m_menuTab->setOptions(tab(0));
  m_cartTab->setOptions(tab(1));
  m_totalLabel->setText(m_inputs.totalLabel);
  m_total->setText(m_inputs.totalText);
  // A button without its action stays readable on the dark band.
  const QColor off = QColor::fromRgb(0x4A5568);
  const QColor offText = QColor::fromRgb(0xCBD5E0);
  m_primary->setOptions({.label = m_inputs.primaryLabel,
                         .onPressed = m_inputs.onPrimary,
                         .color = kBlue,
                         .disabledColor = off,
                         .disabledForegroundColor = offText,
                         .height = 56});
  m_primary->setVisible(!m_inputs.primaryLabel.isEmpty());
  m_secondary->setOptions({.label = m_inputs.secondaryLabel,
                           .onPressed = m_inputs.onSecondary,
                           .color = kGreen,
                           .disabledColor = off,
                           .disabledForegroundColor = offText,
                           .height = 56});
}

}  // namespace cashier

#include "moc_order_screen_mobile.cpp"
