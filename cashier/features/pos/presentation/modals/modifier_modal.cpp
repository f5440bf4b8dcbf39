/*
 * Shows a product's modifier groups, lets the cashier choose options and hands the chosen
 * modifiers with the total price to a callback. Taps and freshly loaded groups both go through
 * dispatch, which reduces them to a new ModifierChoice. buildGroups makes the rows for the groups
 * and files them by key; showChoice then marks them from the state and refreshes the confirm
 * button, so rows must be built before they can be marked. The dialog opens with the groups the
 * product itself carries and does not wait for the provider.
 */
#include "cashier/features/pos/presentation/modals/modifier_modal.h"
#include "cashier/core/ui/fitted_scroll_area.h"

#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/features/pos/providers/menu_providers.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/pos/modifier_texts.h"
#include "core/utils/money.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/flow_layout.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/spinner.h"
#include "ui_kit/status_tones.h"

namespace cashier {

namespace {

using namespace modifierTexts;

// Joins both ids, as the same option id may occur in two groups: "size" and "large" give
// "size-large". The key finds a row in the maps and also ends its object name.
std::string rowKey(const std::string& group, const std::string& option) {
  return group + "-" + option;
}

// A type that is neither single nor multiple gets the plain square.
ChoiceMarker::Shape markerOf(const core::ModifierGroup& group) {
  if (group.type == core::ModifierGroup::kSingle) return ChoiceMarker::Shape::circle;
  if (group.type == core::ModifierGroup::kMultiple) return ChoiceMarker::Shape::rounded;
  return ChoiceMarker::Shape::square;
}

QFrame* divider() {
  auto* line = new QFrame;
  ui_kit::setThemeRole(line, ui_kit::ThemeRole::divider);
  line->setFixedHeight(1);
  return line;
}

// Without a parent the panel would be its own window and its height no measure of the screen
// space, so 0 stands for unknown.
int windowHeightOf(const QWidget* panel) {
  return panel->parentWidget() != nullptr ? panel->window()->height() : 0;
}

}  // namespace

// The choice is seeded in the initialiser list, so the defaults are in place before any row is
// built; a product without modifiers gives an empty list of groups.
ModifierModal::ModifierModal(Consumer& consumer, const core::Product& product, OnConfirm onConfirm,
                             QWidget* parent)
    : FramedDialogPanel(0, 16, parent),
      m_consumer(consumer),
      m_product(product),
      m_onConfirm(std::move(onConfirm)),
      m_choice(
          ModifierChoice::seeded(product.modifiers.value_or(core::List<core::ModifierGroup>()))) {
  setObjectName(QStringLiteral("modifier-modal"));
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
  const PosSettings& settings = ps(this);
  const auto s = [this](qreal v) { return qRound(scaledSize(this, v)); };
  setCornerRadius(scaledSize(this, settings.dialogRadius));

  m_column = new QVBoxLayout(this);
  m_column->setContentsMargins(0, 0, 0, 0);
  m_column->setSpacing(0);

  auto* head = new QWidget;
  auto* headColumn = new QVBoxLayout(head);
  const int padding = s(settings.dialogPadding);
  headColumn->setContentsMargins(padding, padding, padding, padding);
  headColumn->setSpacing(s(4));
  QLabel* title = nullptr;
  auto* top = orderDialogHeader(this, QString::fromStdString(product.name),
                                QStringLiteral("modifier-modal-close"), &title);
  // The shared header wraps its title; here it is kept to one line.
  title->setWordWrap(false);
  m_loading = new ui_kit::Spinner(2, head);
  m_loading->setObjectName(QStringLiteral("modifier-modal-loading"));
  m_loading->setFixedSize(s(16), s(16));
  m_loading->setColor(ui_kit::StatusTones::actionGreen());
  m_loading->hide();
  // Index 1 lies between the title and the close button.
  top->insertWidget(1, m_loading, 0, Qt::AlignVCenter);
  headColumn->addLayout(top);
  // A missing and an empty description are treated alike: no label, so no blank gap under the
  // title.
  if (product.description && !product.description->empty()) {
    auto* description = ui_kit::styledLabel(QString::fromStdString(*product.description), s(14),
                                            QFont::Normal, colors.textSecondary);
    description->setWordWrap(true);
    headColumn->addWidget(description);
  }
  m_column->addWidget(head);
  m_column->addWidget(divider());

  // The empty widget only holds the place until buildGroups puts the real content in.
  m_body = new FittedScrollArea(new QWidget);
  m_body->setObjectName(QStringLiteral("modifier-modal-body"));
  m_column->addWidget(m_body, 1);
  m_column->addWidget(divider());

  auto* foot = new QWidget;
  auto* footRow = new QHBoxLayout(foot);
  footRow->setContentsMargins(padding, padding, padding, padding);
  // Made without label or action; showChoice sets both from the current choice.
  m_confirm = new ui_kit::PosButton({.icon = ui_kit::Icon::addShoppingCart,
                                     .minWidth = qInf(),
                                     .height = scaledSize(this, settings.buttonHeight),
                                     .fontSize = scaledSize(this, settings.buttonFontSize)});
  m_confirm->setObjectName(QStringLiteral("modifier-confirm"));
  footRow->addWidget(m_confirm);
  m_column->addWidget(foot);

  // Comes before the provider callbacks below, since they reach showChoice and dispatch, which
  // work on the rows made here.
  buildGroups();

  const auto groups = productModifierGroupsProvider(product.id);
  // This callback only draws. Changes of the groups enter the state through the listener below.
  consumer.render([this, groups] {
    const auto state = m_consumer.watch(groups);
    // The ring only while nothing has come yet; a refresh keeps it hidden.
    m_loading->setVisible(state.when([](const auto* held) { return held == nullptr; },
                                     [](const auto&) { return false; },
                                     [](const auto&, const auto*) { return false; }));
    showChoice();
  });
  // Only loaded data becomes an event. While loading and after an error the dialog goes on with
  // the groups it has.
  consumer.listen(groups, [this](const AsyncValue<core::List<core::ModifierGroup>>& next) {
    next.when([](const auto*) {},
              [this](const core::List<core::ModifierGroup>& fresh) {
                dispatch(FreshModifierGroups{fresh});
              },
              [](const auto&, const auto*) {});
  });
}

int ModifierModal::wideWidthFor(int windowWidth) const {
  // In this layout 70% of the window, held between 700 and 1000: a window of 1280 gives 896, one
  // of 900 gives 700 and one of 1600 gives 1000.
  if (isMonoblockLandscape(this)) return qBound(700, qRound(windowWidth * 0.7), 1000);
  return qRound(scaledSize(this, ps(this).dialogWidth));
}

// Limits the body before the base class works out the size, so a long list scrolls instead of
// stretching the dialog. At the 0.7 share a window 800 high allows 560, one of 400 is raised to
// 360 and one of 1200 held at 760. Without a known window the limit stays as it was.
QSize ModifierModal::sizeHint() const {
  const int window = windowHeightOf(this);
  if (window > 0) {
    const double share = isMonoblockLandscape(this) ? 0.78 : 0.7;
    m_body->setMaximumHeight(qBound(360, qRound(window * share), 760));
  }
  return FramedDialogPanel::sizeHint();
}

void ModifierModal::frameChanged(const DialogFrame&) {
  const bool sideBySide = isMonoblockLandscape(this) && m_choice.groups.size() > 1;
  if (sideBySide != m_sideBySide) buildGroups();
}

// The one place where the state changes after construction. An event that leads to the same state,
// such as a fresh list equal to the shown one, ends here without touching a widget.
void ModifierModal::dispatch(const ModifierEvent& event) {
  ModifierChoice next = reduceModifierChoice(m_choice, event);
  if (next == m_choice) return;
  // Must be compared before the move below replaces the old groups. A change of the selection
  // alone keeps the rows, so their choice can fade instead of being drawn anew.
  const bool regroup = !(next.groups == m_choice.groups);
  m_choice = std::move(next);
  // New rows start unmarked, so showChoice has to follow the rebuild.
  if (regroup) buildGroups();
  showChoice();
}

// Texts and colours are read once, when the header is built.
QWidget* ModifierModal::_buildGroupHeader(const core::ModifierGroup& group) {
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
  const auto s = [this](qreal v) { return qRound(scaledSize(this, v)); };
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  auto* header = new QWidget;
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(s(4));
  row->addWidget(ui_kit::styledLabel(QString::fromStdString(group.name), s(16), QFont::Bold,
                                     colors.textPrimary));
  if (group.required) {
    row->addWidget(ui_kit::styledLabel(QStringLiteral("*"), s(16), QFont::Bold,
                                       ui_kit::StatusTones::actionRed()));
  }
  row->addStretch(1);
  // The limit is shown just for multiple choice and only when the group sets one.
  if (group.type == core::ModifierGroup::kMultiple && group.maxSelection) {
    auto* limit = ui_kit::styledLabel(l10n.text(kMax) + QString::number(*group.maxSelection), s(13),
                                      QFont::Normal, colors.textSecondary);
    limit->setObjectName(QStringLiteral("modifier-group-max-") + QString::fromStdString(group.id));
    row->addWidget(limit);
  }
  return header;
}

// Builds the whole content anew and swaps it in as one widget at the end.
void ModifierModal::buildGroups() {
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
  const auto s = [this](qreal v) { return qRound(scaledSize(this, v)); };
  // The maps hold plain pointers into the content about to be replaced, so they are emptied before
  // new rows are filed.
  m_rows.clear();
  m_markers.clear();
  m_names.clear();
  // Remembered so that frameChanged can tell whether the arrangement differs from the one built. A
  // single group always gets the plain column.
  m_sideBySide = isMonoblockLandscape(this) && m_choice.groups.size() > 1;

  auto* content = new QWidget;
  content->setAutoFillBackground(false);
  QLayout* groups = nullptr;
  const int padding = s(ps(this).dialogPadding);
  if (m_sideBySide) {
    auto* flow = new ui_kit::FlowLayout(s(16), s(16), content);
    flow->setLeftAligned(true);
    groups = flow;
  } else {
    auto* column = new QVBoxLayout(content);
    column->setSpacing(s(16));
    groups = column;
  }
  groups->setContentsMargins(padding, padding, padding, padding);
  // Two groups share a line: a frame 896 wide gives (896 - 80) / 2 = 408 for each. Used only side
  // by side.
  const int groupWidth = (frame().width - 80) / 2;

  for (const core::ModifierGroup& group : m_choice.groups) {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("modifier-group-") + QString::fromStdString(group.id));
    if (m_sideBySide) box->setFixedWidth(groupWidth);
    auto* rows = new QVBoxLayout(box);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(s(8));
    rows->addWidget(_buildGroupHeader(group));
    for (const core::ModifierOption& option : group.options) {
      const std::string key = rowKey(group.id, option.id);
      // The dialog is passed as parent because the row asks it at once whether the layout is a
      // touch one; adding the row to the box's layout later gives it its final parent. The ids are
      // captured by value, since `group` and `option` refer to a list that dispatch may replace.
      auto* row = new ChoiceRow(
          {.radius = scaledSize(this, 10), .borderWidth = 1, .chosenBorderWidth = 2},
          [this, groupId = group.id, optionId = option.id] {
            dispatch(ModifierTap{groupId, optionId});
          },
          this);
      row->setObjectName(QStringLiteral("modifier-option-") + QString::fromStdString(key));
      // An unavailable option cannot be tapped, yet it may be chosen as a default and is then
      // marked and counted like the others.
      row->setActive(option.isAvailable);
      if (!option.isAvailable) {
        // The effect covers the row with everything in it, so marker, name and price fade
        // together.
        auto* faded = new QGraphicsOpacityEffect(row);
        faded->setOpacity(0.4);
        row->setGraphicsEffect(faded);
      }
      row->content()->setContentsMargins(s(12), s(10), s(12), s(10));
      row->content()->setSpacing(s(12));
      auto* marker = new ChoiceMarker(markerOf(group), s(22), s(4));
      auto* name = ui_kit::styledLabel(QString::fromStdString(option.name), s(15), QFont::Normal,
                                       colors.textPrimary);
      row->content()->addWidget(marker);
      row->content()->addWidget(name, 1);
      // An option priced at 0 gets no price label.
      if (option.price > 0) {
        row->content()->addWidget(ui_kit::styledLabel(
            QStringLiteral("+") + QString::fromStdString(core::NumExt::currency(option.price)),
            s(14), QFont::DemiBold, colors.textSecondary));
      }
      // Runs after all parts are added, so it reaches each of them; a press on a label then lands
      // on the row.
      for (QWidget* inside : row->findChildren<QWidget*>()) {
        inside->setAttribute(Qt::WA_TransparentForMouseEvents);
      }
      rows->addWidget(row);
      // The three maps are filled together under one key, so a key found in m_rows also exists in
      // the other two.
      m_rows[key] = row;
      m_markers[key] = marker;
      m_names[key] = name;
    }
    groups->addWidget(box);
  }
  // Keeps the groups at the top of a tall body. The cast gives null for the flow layout, which
  // needs no stretch here.
  if (auto* column = qobject_cast<QVBoxLayout*>(groups)) column->addStretch(1);
  m_body->replaceContent(content);
}

// Brings rows and confirm button in line with m_choice without changing it, so it may be called at
// any time; rows whose state is unchanged ignore the call.
void ModifierModal::showChoice() {
  for (const core::ModifierGroup& group : m_choice.groups) {
    for (const core::ModifierOption& option : group.options) {
      const std::string key = rowKey(group.id, option.id);
      const auto row = m_rows.find(key);
      // An option without a built row is skipped, which also keeps the indexing below from adding
      // null entries.
      if (row == m_rows.end()) continue;
      const bool on = m_choice.isChosen(group.id, option.id);
      row->second->setChosen(on);
      m_markers[key]->setChosen(on);
      QFont font = m_names[key]->font();
      font.setWeight(on ? QFont::DemiBold : QFont::Normal);
      m_names[key]->setFont(font);
    }
  }
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  // Works on a copy of the button's options, so icon and sizes from the constructor are kept.
  auto options = m_confirm->options();
  // The label carries the full price: a product at 8.00 with an option at 1.50 chosen shows the
  // total of 9.50 as currency.
  options.label =
      l10n.text(kAddToCart) + QStringLiteral("  •  ") +
      QString::fromStdString(core::NumExt::currency(m_choice._totalPrice(m_product.price)));
  // The old action is cleared first, so the button has one only while every group is satisfied.
  options.onPressed = {};
  if (m_choice._isValid()) options.onPressed = [this] { confirm(); };
  m_confirm->setOptions(std::move(options));
}

// Reached only through the action showChoice sets for a valid choice, so validity is not checked
// again here.
void ModifierModal::confirm() {
  // The terminal's work goes on after the dialog is gone; it is not awaited.
  const QPointer<ModifierModal> self(this);
  // The copy keeps the callback alive while it runs, even if it destroys the dialog and with it
  // m_onConfirm.
  const OnConfirm onConfirm = m_onConfirm;
  if (onConfirm) onConfirm(m_choice._selectedModifiers(), m_choice._totalPrice(m_product.price));
  // The callback may have removed the dialog already; then no member may be touched and there is
  // nothing left to pop.
  if (self.isNull()) return;
  if (auto* nav = Navigator::of(this)) nav->pop();
}

}  // namespace cashier

#include "moc_modifier_modal.cpp"
