/*
 * Draws the ready dishes as a scrolling column of tiles and swaps it for a loading, error or empty
 * page as the provider's state changes. The screen builds its pages once in the constructor; the
 * render callback then fills in the texts, picks the page and passes a loaded list to showDishes.
 * That method matches dishes to existing tiles by key, so a tile keeps its hover animation while
 * its dish is replaced. A tile paints its card, count, chip and texts itself, and only the
 * platform badge is a child widget. The chip, the badge and the text are laid out from right to
 * left, each limited by the one before.
 */
#include "cashier/features/pos/presentation/panels/ready_dishes_screen.h"

#include <utility>

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/core/widgets/order_badges.h"
#include "cashier/features/pos/presentation/panels/ready_dishes_design.h"
#include "cashier/features/pos/providers/ready_dishes_provider.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/pos/ready_dish_texts.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/icons.h"
#include "ui_kit/ready_tones.h"
#include "ui_kit/spinner.h"

namespace cashier {

namespace {

using namespace readyDishTexts;

constexpr int kHoverMs = 200;

QFont sized(const QFont& base, double pixels, QFont::Weight weight) {
  QFont font = base;
  // QFont rejects a pixel size of zero or less, so a tiny scaled size is held at 1.
  font.setPixelSize(std::max(1, qRound(pixels)));
  font.setWeight(weight);
  return font;
}

QLabel* label(QWidget* parent, double pixels, QFont::Weight weight, const QColor& color) {
  auto* made = new QLabel(parent);
  made->setFont(sized(made->font(), pixels, weight));
  QPalette palette = made->palette();
  palette.setColor(QPalette::WindowText, color);
  made->setPalette(palette);
  made->setAlignment(Qt::AlignCenter);
  made->setWordWrap(true);
  return made;
}

// A centred message: a mark of 48, a title and, when given, a grey line.
QWidget* centredMessage(QWidget* parent, const char* key, ui_kit::Icon icon, QLabel** title,
                        QLabel** subtitle) {
  // The colours are taken once, while the page is built; the labels stay blank until the screen's
  // render callback sets their texts. The title pointer must not be null, the subtitle pointer may
  // be.
  const auto tokens = ui_kit::AppColors::of(parent);
  auto* page = new QWidget(parent);
  page->setObjectName(QLatin1String(key));
  auto* column = new QVBoxLayout(page);
  column->addStretch();
  column->addWidget(new ui_kit::IconView(icon, scaledSize(parent, 48), tokens.textMuted, page), 0,
                    Qt::AlignCenter);
  *title = label(page, scaledSize(parent, 18), QFont::DemiBold, tokens.textPrimary);
  column->addWidget(*title);
  if (subtitle != nullptr) {
    *subtitle = label(page, scaledSize(parent, 14), QFont::Normal, tokens.textSecondary);
    column->addWidget(*subtitle);
  }
  column->addStretch();
  return page;
}

// The title bar's back arrow.
class BackButton : public QAbstractButton {
 public:
  BackButton(QColor ink, QWidget* parent) : QAbstractButton(parent), m_ink(std::move(ink)) {
    setCursor(Qt::PointingHandCursor);
    // The arrow takes focus by Tab but not by a click, so the focus shade does not linger after a
    // tap.
    setFocusPolicy(Qt::TabFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isDown() || hasFocus()) {
      QColor shade = m_ink;
      shade.setAlpha(40);
      painter.setPen(Qt::NoPen);
      painter.setBrush(shade);
      painter.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
    }
    ui_kit::paintIcon(painter, rect(), ui_kit::Icon::arrowBack, m_ink, width() / 2.0);
  }

 private:
  QColor m_ink;
};

// Blends red, green and blue and drops alpha, so the result is opaque; a share of 0 gives the
// first colour and 1 the second.
QColor mixed(const QColor& from, const QColor& to, double share) {
  const auto mix = [share](int a, int b) { return qRound(a + (b - a) * share); };
  return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()),
                mix(from.blue(), to.blue()));
}

}  // namespace

ReadyDishTile::ReadyDishTile(ProviderContainer& container, ReadyDish dish, QWidget* parent)
    : QWidget(parent), m_container(container), m_hover(new QVariantAnimation(this)) {
  m_hover->setObjectName(QStringLiteral("ready-dish-hover"));
  m_hover->setDuration(kHoverMs);
  m_hover->setStartValue(0.0);
  m_hover->setEndValue(1.0);
  connect(m_hover, &QVariantAnimation::valueChanged, this, [this] { update(); });
  // The fixed vertical policy makes the hint's height the tile's height, while the width follows
  // the column.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // Comes last because it creates and places the badge; with no badge yet, this first call looks
  // one up whatever the source is.
  setDish(std::move(dish));
}

void ReadyDishTile::setDish(ReadyDish dish) {
  // Compared before the old dish is overwritten. A tile without a badge asks again on every call,
  // since a missing badge counts as a new source.
  const bool newSource = !m_platform || dish.source != m_dish.source;
  m_dish = std::move(dish);
  setObjectName(QStringLiteral("ready-dish-") + QString::fromStdString(m_dish.key()));
  if (newSource) {
    delete m_platform;
    m_platform = AggregatorBadge::forOrder(m_container, m_dish.source, this);
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    if (m_platform != nullptr) m_platform->show();
  }
  // Needed even when the badge is unchanged, because a new table label or order number can change
  // the chip's width and so the badge's place.
  placeBadge();
  update();
}

QString ReadyDishTile::badgeText() const {
  return QString::number(m_dish.readyQuantity);
}

// The language is read at paint time without a subscription; the screen's render callback repaints
// the tiles so that a change of language reaches them.
QString ReadyDishTile::statusText() const {
  const AppLocalizations& l10n = *m_container.read(appLocalizationsProvider);
  return m_dish.whole ? l10n.text(readyDishTexts::kReady)
                      : readyPartialText(l10n, m_dish.readyQuantity, m_dish.totalQuantity);
}

QColor ReadyDishTile::statusColor() const {
  return m_dish.whole ? ui_kit::ReadyTones::whole() : ui_kit::ReadyTones::partial();
}

// The table label wins over the order number, and with neither the chip is left out.
QString ReadyDishTile::chipText() const {
  if (m_dish.tableLabel) return QString::fromStdString(*m_dish.tableLabel);
  if (m_dish.orderNumber) return QString::fromStdString(*m_dish.orderNumber);
  return {};
}

QSize ReadyDishTile::sizeHint() const {
  return {qRound(scaledSize(this, 320)), qRound(scaledSize(this, 84))};
}

// Shared by painting and badge placement so that both agree on the chip. Without text the
// rectangle is null, which both callers test for.
QRect ReadyDishTile::chipRect() const {
  const QString chip = chipText();
  if (chip.isEmpty()) return {};
  const auto s = [this](double n) { return qRound(scaledSize(this, n)); };
  const QFont font = sized(this->font(), s(14), QFont::Bold);
  // Long labels are capped at a third of the tile. Unscaled, in a tile 330 wide, a 60 pixel text
  // gives a chip of 84 at x 230, while a 200 pixel text is cut to 110.
  const int w = std::min(QFontMetrics(font).horizontalAdvance(chip) + s(24), width() / 3);
  const int h = s(32);
  return {width() - s(16) - w, (height() - h) / 2, w, h};
}

// Puts the badge 8 left of the chip, or 16 from the tile's edge when there is no chip. With the
// chip at 230 and a badge 24 wide, the badge starts at 198.
void ReadyDishTile::placeBadge() {
  if (m_platform == nullptr) return;
  const QSize hint = m_platform->sizeHint();
  const QRect chip = chipRect();
  const int right = chip.isNull() ? width() - qRound(scaledSize(this, 16))
                                  : chip.left() - qRound(scaledSize(this, 8));
  m_platform->setGeometry(right - hint.width(), (height() - hint.height()) / 2, hint.width(),
                          hint.height());
}

void ReadyDishTile::resizeEvent(QResizeEvent*) {
  placeBadge();
}

void ReadyDishTile::paintEvent(QPaintEvent*) {
  const auto tokens = ui_kit::AppColors::of(this);
  const auto s = [this](double n) { return scaledSize(this, n); };
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The half pixel inset centres a one pixel outline on whole pixels, which keeps it sharp and
  // inside the widget.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath card;
  card.addRoundedRect(box, s(12), s(12));
  painter.fillPath(card, tokens.surface);
  const QColor stripe = statusColor();
  painter.save();
  // Clipping to the card rounds the stripe's left corners; the restore below lifts the clip so
  // that it does not cut the outline.
  painter.setClipPath(card);
  painter.fillRect(QRectF(0, 0, s(4), height()), stripe);
  painter.restore();
  // Runs from 0 to 1 and drives both the outline's colour and its width, from 1 to 2 pixels.
  const double hover = m_hover->currentValue().toDouble();
  painter.setPen(QPen(mixed(tokens.border, ui_kit::ReadyTones::hover(), hover), 1 + hover));
  painter.drawPath(card);

  // The ready count.
  const QFont badgeFont = sized(font(), s(18), QFont::Bold);
  const int badgeHeight = qRound(s(44));
  // The badge is at least square and widens for long counts: unscaled, a count 50 pixels wide
  // gives 66 instead of 44.
  const int badgeWidth =
      std::max(badgeHeight, QFontMetrics(badgeFont).horizontalAdvance(badgeText()) + qRound(s(16)));
  const QRect badge(qRound(s(16)), (height() - badgeHeight) / 2, badgeWidth, badgeHeight);
  QPainterPath badgeShape;
  badgeShape.addRoundedRect(QRectF(badge), s(10), s(10));
  painter.fillPath(badgeShape, stripe);
  painter.setFont(badgeFont);
  painter.setPen(ui_kit::ReadyTones::white());
  painter.drawText(badge, Qt::AlignCenter, badgeText());

  // The table or order chip.
  const QRect chip = chipRect();
  if (!chip.isNull()) {
    QPainterPath chipShape;
    chipShape.addRoundedRect(QRectF(chip), s(8), s(8));
    painter.fillPath(chipShape, tokens.header);
    const QFont chipFont = sized(font(), s(14), QFont::Bold);
    painter.setFont(chipFont);
    painter.setPen(tokens.onHeader);
    // The chip was sized with 24 of padding and the text needs 16, so a label is shortened only
    // when the chip hit its cap.
    painter.drawText(chip.adjusted(qRound(s(8)), 0, -qRound(s(8)), 0), Qt::AlignCenter,
                     QFontMetrics(chipFont).elidedText(chipText(), Qt::ElideRight,
                                                       chip.width() - qRound(s(16))));
  }

  // The name in at most two lines above the status.
  int right = chip.isNull() ? width() - qRound(s(16)) : chip.left() - qRound(s(8));
  // The platform badge already stands left of any chip, so its edge replaces the limit worked out
  // from the chip.
  if (m_platform != nullptr) right = m_platform->x() - qRound(s(8));
  const int left = badge.right() + qRound(s(14));
  // On a very narrow tile the left edge can pass the right one; the width then stops at 0 instead
  // of going negative.
  const int textWidth = std::max(0, right - left);
  const QFont nameFont = sized(font(), s(16), QFont::DemiBold);
  const QFont statusFont = sized(font(), s(14), QFont::Medium);
  const QFontMetrics nameMetrics(nameFont);
  const QString name = QString::fromStdString(m_dish.productName);
  QStringList lines;
  {
    // The layout serves only to find where the first line breaks; the drawing is done below from
    // plain strings.
    QTextLayout layout(name, nameFont);
    layout.beginLayout();
    QTextLine first = layout.createLine();
    if (first.isValid()) {
      first.setLineWidth(textWidth);
      lines << name.mid(first.textStart(), first.textLength()).trimmed();
      QTextLine second = layout.createLine();
      if (second.isValid()) {
        // Everything after the first break goes on the second line, with line breaks and repeated
        // spaces collapsed, and is cut with an ellipsis if it is too long.
        lines << nameMetrics.elidedText(name.mid(second.textStart()).simplified(), Qt::ElideRight,
                                        textWidth);
      }
    }
    layout.endLayout();
  }
  const int statusHeight = QFontMetrics(statusFont).height();
  const int total = nameMetrics.height() * static_cast<int>(lines.size()) + statusHeight;
  // Name and status are centred as one block: with two name lines of 20 and a status of 17 in a
  // tile 84 high, the text starts at 13.
  int y = (height() - total) / 2;
  painter.setFont(nameFont);
  painter.setPen(tokens.textPrimary);
  for (const QString& line : lines) {
    painter.drawText(QRect(left, y, textWidth, nameMetrics.height()), Qt::AlignLeft, line);
    y += nameMetrics.height();
  }
  painter.setFont(statusFont);
  painter.setPen(stripe);
  painter.drawText(QRect(left, y, textWidth, statusHeight), Qt::AlignLeft,
                   QFontMetrics(statusFont).elidedText(statusText(), Qt::ElideRight, textWidth));
}

void ReadyDishTile::setHovered(bool hovered) {
  if (m_hovered == hovered) return;
  m_hovered = hovered;
  // Starting from the current value avoids a jump when the pointer turns back midway: leaving at
  // 0.4 fades from 0.4 to 0, still over the full duration. The value is read first because
  // changing the end points can change it.
  const double from = m_hover->currentValue().toDouble();
  m_hover->stop();
  m_hover->setStartValue(from);
  m_hover->setEndValue(hovered ? 1.0 : 0.0);
  m_hover->start();
}

void ReadyDishTile::enterEvent(QEnterEvent* event) {
  // Only entering depends on the layout; leaving always clears the hover, so a tile lit before a
  // switch to the mobile layout still fades out.
  if (!usesMobileLayout(this)) setHovered(true);
  QWidget::enterEvent(event);
}

void ReadyDishTile::leaveEvent(QEvent* event) {
  setHovered(false);
  QWidget::leaveEvent(event);
}

ReadyDishesScreen::ReadyDishesScreen(Consumer& consumer, std::function<void()> onBack,
                                     QWidget* parent)
    : QWidget(parent), m_consumer(consumer), m_onBack(std::move(onBack)) {
  setObjectName(QStringLiteral("ReadyDishesScreen"));
  const auto tokens = ui_kit::AppColors::of(this);
  const auto s = [this](double n) { return qRound(scaledSize(this, n)); };
  setAutoFillBackground(true);
  QPalette ground = palette();
  ground.setColor(QPalette::Window, tokens.background);
  setPalette(ground);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  // Stays null without a back action, and the render callback checks for that before setting the
  // title.
  QLabel* barTitle = nullptr;
  if (m_onBack) {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("ready-dishes-title-bar"));
    bar->setAutoFillBackground(true);
    QPalette dark = bar->palette();
    dark.setColor(QPalette::Window, tokens.header);
    bar->setPalette(dark);
    bar->setFixedHeight(s(56));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(s(4), 0, s(16), 0);
    auto* back = new BackButton(tokens.onHeader, bar);
    back->setObjectName(QStringLiteral("ready-dishes-back"));
    back->setFixedSize(s(48), s(48));
    connect(back, &QAbstractButton::clicked, this, [this] {
      if (m_onBack) m_onBack();
    });
    row->addWidget(back);
    barTitle = label(bar, s(20), QFont::Bold, tokens.onHeader);
    barTitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row->addWidget(barTitle, 1);
    column->addWidget(bar);
  }

  m_body = new QStackedWidget(this);
  m_loading = new QWidget(m_body);
  m_loading->setObjectName(QStringLiteral("ready-dishes-loading"));
  auto* spinning = new QVBoxLayout(m_loading);
  auto* spinner = new ui_kit::Spinner(3, m_loading);
  spinner->setFixedSize(s(40), s(40));
  spinner->setColor(tokens.accent);
  spinning->addWidget(spinner, 0, Qt::AlignCenter);
  QLabel* errorTitle = nullptr;
  m_error =
      centredMessage(m_body, "ready-dishes-error", ui_kit::Icon::wifiOff, &errorTitle, nullptr);
  QLabel* emptyTitle = nullptr;
  QLabel* emptyHint = nullptr;
  m_empty = centredMessage(m_body, "ready-dishes-empty", ui_kit::Icon::restaurantMenu, &emptyTitle,
                           &emptyHint);
  auto* scroll = new QScrollArea(m_body);
  scroll->setObjectName(QStringLiteral("ready-dishes-list"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget;
  content->setAutoFillBackground(false);
  m_tiles = new QVBoxLayout(content);
  m_tiles->setContentsMargins(s(16), s(16), s(16), s(16));
  m_tiles->setSpacing(s(8));
  // The trailing stretch keeps a short list at the top; showDishes inserts its tiles in front of
  // it.
  m_tiles->addStretch();
  // The scroll area takes ownership of the content, which was made without a parent.
  scroll->setWidget(content);
  scroll->viewport()->setAutoFillBackground(false);
  m_list = scroll;
  for (QWidget* page : {m_loading, m_error, m_empty, m_list}) m_body->addWidget(page);
  column->addWidget(m_body, 1);

  // The label pointers are captured by value because the locals holding them end with the
  // constructor, while the labels live on as children of the screen.
  m_consumer.render([this, barTitle, errorTitle, emptyTitle, emptyHint] {
    const auto dishes = m_consumer.watch(readyDishesProvider);
    const AppLocalizations& l10n = *m_consumer.watch(appLocalizationsProvider);
    if (barTitle != nullptr) barTitle->setText(l10n.text(readyDishTexts::kTitle));
    errorTitle->setText(l10n.text(readyDishTexts::kLoadFailed));
    emptyTitle->setText(l10n.text(readyDishTexts::kNothingReady));
    emptyHint->setText(l10n.text(kNothingHint));
    // Loading and error switch the page without touching the tiles, even if an earlier list is at
    // hand, so the next loaded list can reuse them.
    dishes.when([this](const core::List<ReadyDish>*) { m_body->setCurrentWidget(m_loading); },
                [this](const core::List<ReadyDish>& list) {
                  if (list.empty()) {
                    // Drops the old tiles as well, so that tiles() does not report dishes that are
                    // gone.
                    showDishes({});
                    m_body->setCurrentWidget(m_empty);
                    return;
                  }
                  showDishes(list);
                  m_body->setCurrentWidget(m_list);
                },
                [this](const std::exception_ptr&, const core::List<ReadyDish>*) {
                  m_body->setCurrentWidget(m_error);
                });
    // Tiles whose dish is unchanged are skipped by setDish, yet their status text may need the new
    // language.
    for (ReadyDishTile* tile : tiles()) tile->update();
  });
}

std::vector<ReadyDishTile*> ReadyDishesScreen::tiles() const {
  std::vector<ReadyDishTile*> shown;
  for (int i = 0; i < m_tiles->count(); ++i) {
    // The stretch has no widget, and the cast turns that null into null, so it is passed over.
    if (auto* tile = qobject_cast<ReadyDishTile*>(m_tiles->itemAt(i)->widget())) {
      shown.push_back(tile);
    }
  }
  return shown;
}

// Brings the column in line with the list. Going from A, B to B, C keeps B's tile, creates C's,
// deletes A's and leaves the order B, C.
void ReadyDishesScreen::showDishes(const core::List<ReadyDish>& dishes) {
  // The tiles stay on their dishes, so a hover or a scroll survives an update.
  std::map<std::string, ReadyDishTile*> kept;
  std::vector<ReadyDishTile*> order;
  for (const ReadyDish& dish : dishes) {
    const std::string key = dish.key();
    // Of several dishes with the same key the first gets the tile and the rest are ignored.
    if (kept.count(key) != 0) continue;
    ReadyDishTile* tile = nullptr;
    if (auto it = m_byKey.find(key); it != m_byKey.end()) {
      tile = it->second;
      // Taking matched tiles out leaves just the vanished dishes in the map, which are deleted
      // below.
      m_byKey.erase(it);
      // The source is compared separately so that a change in it alone still renews the platform
      // badge, whether or not equality covers it.
      if (!(tile->dish() == dish) || tile->dish().source != dish.source) tile->setDish(dish);
    } else {
      // Created without a parent; inserting it into the layout gives it to the scroll content.
      tile = new ReadyDishTile(m_consumer.container(), dish);
    }
    kept.emplace(key, tile);
    order.push_back(tile);
  }
  for (auto& [key, tile] : m_byKey) delete tile;
  // The kept tiles leave the layout first, so that the insert positions count from 0 with only the
  // stretch behind them. Tiles made just now are not in it yet, and removing them does nothing.
  for (ReadyDishTile* tile : order) m_tiles->removeWidget(tile);
  for (std::size_t i = 0; i < order.size(); ++i) {
    m_tiles->insertWidget(static_cast<int>(i), order[i]);
  }
  m_byKey = std::move(kept);
}

}  // namespace cashier

#include "moc_ready_dishes_screen.cpp"
