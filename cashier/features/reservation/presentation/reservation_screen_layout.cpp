/*
 * Fits the screen to its width in two forms, mobile and wide. relayout() runs from the
 * constructor, on each resize and when the safe area changes; it sets the margins, builds the
 * stats row again when the form changes, and ends by placing the add button. That button is in no
 * layout, so an event filter on the list area also places it whenever that area moves or changes
 * size.
 */
#include "cashier/features/reservation/presentation/reservation_screen.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "cashier/core/ui/safe_area_scope.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/features/reservation/presentation/reservation_date_filter.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/elided_label.h"
#include "ui_kit/icons.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/status_tones.h"
#include "ui_kit/text_label.h"

// How the reservation screen lays its parts out for the window's width and
// safe area, with the add button floating over the list.

namespace cashier {

using ui_kit::StatusTones;

void ReservationScreen::relayout() {
  const bool mobile = _isMobile();
  const auto s = [this](double n) { return qRound(scaledSize(this, n)); };
  // The nearest scope is looked up each time, as it depends on where the screen sits in the widget
  // tree. Connecting only when it differs keeps repeated resizes from piling up connections.
  if (SafeAreaScope* scope = SafeAreaScope::nearest(this); scope != m_safeArea) {
    if (m_safeArea) disconnect(m_safeArea, nullptr, this, nullptr);
    m_safeArea = scope;
    if (scope != nullptr) {
      connect(scope, &SafeAreaScope::changed, this, [this] { relayout(); });
    }
  }
  const QMargins insets = m_safeArea ? m_safeArea->insets() : QMargins();
  // On mobile the column itself keeps clear of the insets. In the wide form the bottom inset goes
  // into the grid's bottom space instead.
  m_column->setContentsMargins(0, mobile ? insets.top() : 0, 0, mobile ? insets.bottom() : 0);
  m_clockBox->setVisible(!mobile);

  // The stats: one row of three with dividers, or three compact cells.
  if (m_statValues.empty() || mobile != m_wasMobile) {
    // Reached on the first call, when there are no cells yet, and then only when the width crosses
    // the mobile limit; other resizes keep the widgets.
    m_wasMobile = mobile;
    const int index = m_column->indexOf(m_stats);
    // Deleting the row deletes its labels too, so both label lists are cleared at once. The index
    // is read before, while the old row is still in the column.
    delete m_stats;
    m_statValues.clear();
    m_statNames.clear();
    m_stats = new QWidget;
    m_stats->setObjectName(QStringLiteral("reservations-stats"));
    auto* row = new QHBoxLayout(m_stats);
    row->setContentsMargins(s(14), s(10), s(14), s(6));
    row->setSpacing(mobile ? s(8) : 0);
    QFrame* card = nullptr;
    QHBoxLayout* cells = row;
    if (!mobile) {
      card = new QFrame;
      ui_kit::setThemeRole(card, ui_kit::ThemeRole::card);
      cells = new QHBoxLayout(card);
      cells->setContentsMargins(s(8), s(8), s(8), s(8));
      cells->setSpacing(s(8));
      row->addWidget(card);
    }
    const ui_kit::AppColorTokens colors = ui_kit::AppColors::of(this);
    // renderStats() fills the cells by position, so this order and that of its values must change
    // together.
    const std::vector<std::pair<const char*, ui_kit::StatusTone>> kinds{
        {"total", StatusTones::countGreen()},
        {"pending", StatusTones::countYellow()},
        {"confirmed", StatusTones::countGreen()}};
    const std::vector<ui_kit::Icon> icons{ui_kit::Icon::calendarToday, ui_kit::Icon::schedule,
                                          ui_kit::Icon::checkCircle};
    for (std::size_t i = 0; i < kinds.size(); ++i) {
      if (!mobile && i > 0) {
        // The theme's divider role is a horizontal line of one pixel.
        auto* divider = new QWidget;
        divider->setAutoFillBackground(true);
        QPalette line = divider->palette();
        line.setColor(QPalette::Window, colors.divider);
        divider->setPalette(line);
        divider->setFixedSize(1, s(36));
        cells->addWidget(divider, 0, Qt::AlignVCenter);
      }
      QWidget* cell = mobile ? static_cast<QWidget*>(new QFrame) : new QWidget;
      if (mobile) ui_kit::setThemeRole(cell, ui_kit::ThemeRole::card);
      cell->setObjectName(QStringLiteral("reservations-stat-") + QLatin1String(kinds[i].first));
      auto* line = new QHBoxLayout(cell);
      line->setContentsMargins(s(mobile ? 8 : 12), s(mobile ? 6 : 4), s(8), s(mobile ? 6 : 4));
      line->setSpacing(s(mobile ? 6 : 10));
      auto* iconBox = new QLabel;
      iconBox->setFixedSize(s(mobile ? 28 : 36), s(mobile ? 28 : 36));
      iconBox->setAutoFillBackground(true);
      QPalette tint = iconBox->palette();
      tint.setColor(QPalette::Window, kinds[i].second.background);
      iconBox->setPalette(tint);
      auto* iconLayout = new QHBoxLayout(iconBox);
      iconLayout->setContentsMargins(0, 0, 0, 0);
      iconLayout->addWidget(
          new ui_kit::IconView(icons[i], s(mobile ? 16 : 20), kinds[i].second.text), 0,
          Qt::AlignCenter);
      line->addWidget(iconBox);
      auto* words = new QVBoxLayout;
      words->setSpacing(0);
      auto* value = ui_kit::styledLabel({}, s(mobile ? 16 : 20), QFont::Bold, colors.textPrimary);
      value->setObjectName(cell->objectName() + QStringLiteral("-value"));
      auto* name = ui_kit::styledLabel({}, s(mobile ? 11 : 12), QFont::Normal, colors.textMuted);
      words->addWidget(value);
      words->addWidget(name);
      line->addLayout(words, 1);
      cells->addWidget(cell, 1);
      m_statValues.push_back(value);
      m_statNames.push_back(name);
    }
    m_column->insertWidget(index, m_stats);
    // The new labels are empty, and a resize does not run render(), so the figures are written
    // here.
    renderStats();
  }

  // Lets the last cards scroll clear of the add button: before scaling, its height of 52 and its
  // margin of 16 take 68 of the 72.
  m_grid->setBottomSpace(s(72) + (mobile ? 0 : insets.bottom()));
  placeFloatingButton();
}

void ReservationScreen::placeFloatingButton() {
  m_grid->setListWidth(m_body->width());
  const int edge = qRound(scaledSize(this, 16));
  const QSize fab = m_add->sizeHint();
  const QRect area = m_body->geometry();
  // QRect::right() is left + width - 1, hence the + 1. For a body at 0 and 1000 wide, a button 200
  // wide and an edge of 16, x is 999 - 16 - 200 + 1 = 784, so the button ends at 984, 16 short of
  // the side.
  m_add->setGeometry(area.right() - edge - fab.width() + 1, area.bottom() - edge - fab.height() + 1,
                     fab.width(), fab.height());
  // A stats row built later is a newer sibling and would be stacked above the button.
  m_add->raise();
}

void ReservationScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayout();
}

// The body can move while the screen keeps its size, for instance when the margins change. The
// event is only observed and still reaches the body.
bool ReservationScreen::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_body && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
    placeFloatingButton();
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace cashier
