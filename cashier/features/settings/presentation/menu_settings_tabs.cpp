/*
 * Builds the row descriptions for the eight tabs of the menu settings panel and ties each editable
 * row back to the settings record. The panel's tab index goes through buildMenuTab to one builder,
 * which reads the current values from its inputs, collects rows in a TabRows in display order and
 * hands them over with done(). A change travels the other way: a row's callback wraps the new
 * value in a small edit of the record and passes it to the write function from the inputs.
 * Callbacks hold copies of what they use, so they can run after the builder has returned. No state
 * is kept between builds, so rows that depend on another setting appear or vanish at the next
 * rebuild.
 */
#include "cashier/features/settings/presentation/menu_settings_tabs.h"

#include "cashier/l10n/settings/menu_settings_tab_texts.h"

#include <initializer_list>
#include <string>

namespace cashier {
namespace {

namespace T = menuSettingsTabTexts;

using Edit = std::function<void(PosSettings&)>;

// Keys, labels and notes are plain char tables in UTF-8; this is where they become QString, so
// letters outside ASCII survive.
QString uz(const char* text) {
  return QString::fromUtf8(text);
}

// The rows of one tab, each writing its one key through the panel.
class TabRows {
 public:
  // Keeps a reference to the inputs, not a copy, so a TabRows must not outlive them. The builders
  // keep it on the stack for one call.
  explicit TabRows(const MenuTabInputs& in) : m_in(in) {}

  // The pointer to member serves both ways: it reads the shown value now and, captured in the
  // edit, names the one field to set later. The edit touches no other field of the record it is
  // given.
  void slider(const char* key, const char* label, double PosSettings::*field, double minimum,
              double maximum, std::optional<int> divisions = std::nullopt) {
    sliderOf(key, label, m_in.ps.*field, minimum, maximum, divisions,
             [field](PosSettings& c, double v) { c.*field = v; });
  }

  // The general form, for a value that is not a plain double field. The caller passes the number
  // to show and the function that stores a new one, which is how a slider can stand for an
  // optional setting.
  void sliderOf(const char* key, const char* label, double value, double minimum, double maximum,
                std::optional<int> divisions, std::function<void(PosSettings&, double)> store) {
    m_rows.push_back(SliderRow{.key = uz(key),
                               .label = uz(label),
                               .value = value,
                               .minimum = minimum,
                               .maximum = maximum,
                               .divisions = divisions,
                               .onChanged = [write = m_in.write, store](double v) {
                                 // The edit owns copies of the store function and the value, so it
                                 // does not depend on the slider's call still being active when it
                                 // is applied. The empty second argument leaves the write options
                                 // at their defaults.
                                 write([store, v](PosSettings& c) { store(c, v); }, {});
                               }});
  }

  // A run of sliders, or of colours, one row per line of the table.
  struct SliderLine {
    const char* key;
    const char* label;
    double PosSettings::*field;
    double minimum;
    double maximum;
    // A table line with five values leaves this none, so the step count follows from the range: 6
    // to 36 gives 30 steps of 1. Short fractional ranges need an explicit count.
    std::optional<int> divisions = std::nullopt;
  };
  // Rows come out in the order of the table, so moving a line moves its slider on the page.
  void sliders(std::initializer_list<SliderLine> lines) {
    for (const SliderLine& line : lines) {
      slider(line.key, line.label, line.field, line.minimum, line.maximum, line.divisions);
    }
  }

  void toggle(const char* key, const char* label, bool PosSettings::*field) {
    m_rows.push_back(SwitchRow{.key = uz(key),
                               .label = uz(label),
                               .value = m_in.ps.*field,
                               .onChanged = [write = m_in.write, field](bool on) {
                                 write([field, on](PosSettings& c) { c.*field = on; }, {});
                               }});
  }

  // The 64-bit field holds the ARGB value unsplit; alpha is part of the number, so one row edits
  // colour and opacity together.
  void color(const char* key, const char* label, int64_t PosSettings::*field) {
    m_rows.push_back(ColorPickerRow{.key = uz(key),
                                    .label = uz(label),
                                    .value = m_in.ps.*field,
                                    .onChanged = [write = m_in.write, field](int64_t argb) {
                                      write([field, argb](PosSettings& c) { c.*field = argb; }, {});
                                    }});
  }

  struct ColorLine {
    const char* key;
    const char* label;
    int64_t PosSettings::*field;
  };
  void colors(std::initializer_list<ColorLine> lines) {
    for (const ColorLine& line : lines) color(line.key, line.label, line.field);
  }

  void heading(const char* key, const char* text, bool dividerAbove) {
    m_rows.push_back(HeadingRow{uz(key), uz(text), dividerAbove});
  }
  void note(const char* key, const char* text) { m_rows.push_back(NoteRow{uz(key), uz(text)}); }
  void divider(const char* key) { m_rows.push_back(DividerRow{uz(key)}); }
  // For rows that need their own callback or choices, which the helpers above do not cover.
  void add(MenuRow row) { m_rows.push_back(std::move(row)); }

  [[nodiscard]] const MenuTabInputs& in() const { return m_in; }
  // Moves the rows out, so it is the last call on this object; a second call would not return the
  // same page.
  TabContent done() { return {std::move(m_rows)}; }

 private:
  // Callbacks must copy the write function out of this and not capture `this`: the object is gone
  // by the time a user touches a row.
  const MenuTabInputs& m_in;
  std::vector<MenuRow> m_rows;
};

TabContent buildCategoryTab(const MenuTabInputs& in) {
  TabRows rows(in);
  rows.add(SegmentRow{
      .key = QStringLiteral("categoryPosition"),
      .label = uz(T::kPosition),
      .choices = {{uz(T::kTop), int(CategoryPosition::top)},
                  {uz(T::kSide), int(CategoryPosition::side)},
                  {uz(T::kGrid), int(CategoryPosition::grid)}},
      .value = int(in.ps.categoryPosition),
      .onChanged = [write = in.write](int value) {
        // The cast back to the enum relies on the choices above being made from the same
        // enumerators, so the number received is one of theirs.
        write([value](PosSettings& c) { c.categoryPosition = CategoryPosition(value); }, {});
      }});
  rows.sliders({
      {"categoryFontSize", T::kText, &PosSettings::categoryFontSize, 6, 36},
      {"categoryPaddingH", T::kPaddingH, &PosSettings::categoryPaddingH, 2, 60},
      {"categoryPaddingV", T::kPaddingV, &PosSettings::categoryPaddingV, 2, 40},
      {"categoryBorderRadius", T::kRadius, &PosSettings::categoryBorderRadius, 0, 40},
  });
  // The width matters only for the side layout. Choosing another position drops this row at the
  // next rebuild but leaves the stored width alone, so it returns with its old value.
  if (in.ps.categoryPosition == CategoryPosition::side) {
    rows.slider("categorySidebarWidth", T::kSidebarWidth, &PosSettings::categorySidebarWidth, 40,
                250);
  }
  return rows.done();
}

TabContent buildProductTab(const MenuTabInputs& in) {
  TabRows rows(in);
  rows.add(IntPickerRow{.key = QStringLiteral("productCrossAxisCount"),
                        .label = uz(T::kColumns),
                        .value = in.ps.productCrossAxisCount,
                        .options = {1, 2, 3, 4, 5, 6, 7, 8},
                        .emptyLabel = std::nullopt,
                        .onChanged = [write = in.write](std::optional<int64_t> n) {
                          // This picker has no empty label and so offers no "no number" chip, but
                          // the callback type still allows none. Such a call is ignored, which
                          // leaves the column count as it was and avoids reading an empty
                          // optional.
                          if (!n) return;
                          write([n = *n](PosSettings& c) { c.productCrossAxisCount = n; }, {});
                        }});
  rows.toggle("productShowImages", T::kImages, &PosSettings::productShowImages);
  // The aspect ratio sets its own step count: 0.3 to 2.5 over 44 divisions is 0.05 a step. The
  // default would round the range of 2.2 to 2 steps of 1.1 each.
  rows.sliders({
      {"productTitleSize", T::kName, &PosSettings::productTitleSize, 6, 36},
      {"productPriceSize", T::kPrice, &PosSettings::productPriceSize, 6, 36},
      {"productDescSize", T::kDescription, &PosSettings::productDescSize, 6, 28},
      {"productCardPadding", T::kPadding, &PosSettings::productCardPadding, 0, 32},
      {"productCardRadius", T::kRadius, &PosSettings::productCardRadius, 0, 40},
      {"productGap", T::kGap, &PosSettings::productGap, 0, 40},
      {"productAspectRatio", T::kAspectRatio, &PosSettings::productAspectRatio, 0.3, 2.5, 44},
  });
  return rows.done();
}

TabContent buildCartTab(const MenuTabInputs& in) {
  TabRows rows(in);
  rows.sliders({
      {"cartWidth", T::kWidth, &PosSettings::cartWidth, 200, 700},
      {"cartHeaderSize", T::kHeader, &PosSettings::cartHeaderSize, 8, 36},
      {"cartItemTitleSize", T::kItemName, &PosSettings::cartItemTitleSize, 6, 30},
      {"cartItemPriceSize", T::kItemPrice, &PosSettings::cartItemPriceSize, 6, 30},
      {"cartItemSubtitleSize", T::kSubtitle, &PosSettings::cartItemSubtitleSize, 6, 24},
  });
  // The table of sliders is split in two here so that this conditional row keeps its place between
  // the subtitle and the padding.
  if (in.notDesktop) {
    rows.slider("cartItemImageSize", T::kImage, &PosSettings::cartItemImageSize, 16, 120);
  }
  rows.sliders({
      {"cartItemPadding", T::kItemPadding, &PosSettings::cartItemPadding, 0, 32},
      {"cartTotalLabelSize", T::kTotalLabel, &PosSettings::cartTotalLabelSize, 6, 32},
      {"cartTotalValueSize", T::kTotalValue, &PosSettings::cartTotalValueSize, 8, 42},
  });
  return rows.done();
}

// The pinned entries in stored order (an id outside the catalogue keeps its
// place unseen), then the rest of the catalogue.
void pinnedActionRows(TabRows& rows) {
  // The same inputs the builder was given; the reference stays valid for this whole call.
  const MenuTabInputs& in = rows.in();
  // With no catalogue function the list is empty, so neither loop adds a row, and the stored pins
  // stay untouched because nothing is written.
  const std::vector<PinnableAction> catalogue =
      in.parts.pinnableActions ? in.parts.pinnableActions(in.l10n) : std::vector<PinnableAction>{};
  // A reference here, but capturing it by value in the callbacks below copies the vector. Each
  // callback therefore starts from the list as it was at this build and writes a whole new list,
  // so rows must be rebuilt after a change for their indexes to match.
  const std::vector<std::string>& pinned = in.ps.appBarPinnedActions.items();
  // Shared by all the pin callbacks. The edit copies the list into the record and does not move
  // it, so applying the edit again gives the same result.
  const auto write = [w = in.write](std::vector<std::string> list) {
    w([list = std::move(list)](PosSettings& c) { c.appBarPinnedActions = list; }, {});
  };
  // Returns a pointer into the local catalogue, good only during this call, which is why the rows
  // copy the id, icon and label. Ids are compared as UTF-8 strings.
  const auto find = [&catalogue](const std::string& id) -> const PinnableAction* {
    for (const PinnableAction& action : catalogue) {
      if (action.id.toStdString() == id) return &action;
    }
    return nullptr;
  };
  for (size_t i = 0; i < pinned.size(); ++i) {
    const PinnableAction* action = find(pinned[i]);
    // The id gets no row but stays in the list the callbacks write back. With a, x, b stored and x
    // unknown, the rows have positions 0 and 2, and unpinning a leaves x, b.
    if (action == nullptr) continue;
    // The key comes from the stored index, not the action. After a move the same key describes a
    // different entry, so the row view takes on new content in place.
    PinEntryRow entry{.key = QStringLiteral("pin-%1").arg(i),
                      .actionId = action->id,
                      .icon = action->icon,
                      .label = action->label,
                      .position = int(i),
                      .onToggle =
                          [write, pinned, id = pinned[i]] {
                            std::vector<std::string> list = pinned;
                            // The id was taken from this same list, so the search always finds it
                            // and erase never receives the end iterator.
                            list.erase(std::find(list.begin(), list.end(), id));
                            write(std::move(list));
                          },
                      .onUp = {}};
    if (i > 0) {
      // Swaps the entry with the one before it in the stored list. For i = 2 in a, b, c: c is
      // taken out, leaving a, b, and put back at index 1, giving a, c, b. The guard on i keeps the
      // insert position from falling before the start.
      entry.onUp = [write, pinned, i] {
        std::vector<std::string> list = pinned;
        // Copied out first because the erase on the next line destroys the element.
        std::string moved = list[i];
        list.erase(list.begin() + long(i));
        list.insert(list.begin() + long(i) - 1, std::move(moved));
        write(std::move(list));
      };
    }
    rows.add(std::move(entry));
  }
  for (const PinnableAction& action : catalogue) {
    const std::string id = action.id.toStdString();
    // Already shown by the first loop, so a catalogue action never gets both a pinned and an
    // unpinned row.
    if (std::find(pinned.begin(), pinned.end(), id) != pinned.end()) continue;
    rows.add(PinEntryRow{.key = QStringLiteral("unpinned-") + action.id,
                         .actionId = action.id,
                         .icon = action.icon,
                         .label = action.label,
                         .position = std::nullopt,
                         .onToggle =
                             [write, pinned, id] {
                               std::vector<std::string> list = pinned;
                               // A newly pinned action goes to the end of the stored list, after
                               // any unseen ids; the user moves it up from there.
                               list.push_back(id);
                               write(std::move(list));
                             },
                         .onUp = {}});
  }
}

TabContent buildAppBarTab(const MenuTabInputs& in) {
  TabRows rows(in);
  // 0.4 to 2.0 over 32 divisions is 0.05 a step; without the count the range of 1.6 would give
  // only 2 steps.
  rows.slider("globalScale", T::kGlobalScale, &PosSettings::globalScale, 0.4, 2.0, 32);
  // On desktop a note stands in for the size sliders, while the scale above and the pinned actions
  // below are offered in both cases.
  if (!in.notDesktop) {
    rows.note("appBarDesktopNote", T::kDesktopAppBarNote);
  } else {
    rows.sliders({
        {"appBarTitleSize", T::kTitle, &PosSettings::appBarTitleSize, 8, 42},
        {"appBarSubtitleSize", T::kAppBarSubtitle, &PosSettings::appBarSubtitleSize, 6, 30},
        {"appBarIconSize", T::kAppBarIcon, &PosSettings::appBarIconSize, 8, 42},
        {"appBarLogoSize", T::kLogo, &PosSettings::appBarLogoSize, 20, 80},
        {"appBarPaddingH", T::kPaddingH, &PosSettings::appBarPaddingH, 2, 60},
        {"appBarPaddingV", T::kPaddingV, &PosSettings::appBarPaddingV, 2, 40},
    });
    rows.heading("appBarActionSizes", T::kActionSizes, true);
    rows.sliders({
        {"appBarActionTextSize", T::kActionText, &PosSettings::appBarActionTextSize, 6, 24},
        {"appBarActionIconSize", T::kActionIcon, &PosSettings::appBarActionIconSize, 8, 32},
        {"appBarActionHeight", T::kActionHeight, &PosSettings::appBarActionHeight, 20, 56},
        {"appBarActionPaddingH", T::kActionPadding, &PosSettings::appBarActionPaddingH, 4, 24},
    });
  }
  rows.heading("appBarPinnedHeading", T::kPinnedActions, true);
  rows.note("appBarPinnedNote", T::kPinnedActionsNote);
  pinnedActionRows(rows);
  return rows.done();
}

TabContent buildButtonTab(const MenuTabInputs& in) {
  TabRows rows(in);
  rows.sliders({
      {"buttonHeight", T::kHeight, &PosSettings::buttonHeight, 24, 96},
      {"buttonFontSize", T::kText, &PosSettings::buttonFontSize, 8, 36},
      {"buttonRadius", T::kRadius, &PosSettings::buttonRadius, 0, 40},
      {"buttonSmallHeight", T::kSmallButtonHeight, &PosSettings::buttonSmallHeight, 16, 64},
      {"buttonSmallFontSize", T::kSmallButtonText, &PosSettings::buttonSmallFontSize, 6, 28},
      {"searchHeight", T::kSearchHeight, &PosSettings::searchHeight, 24, 72},
      {"searchFontSize", T::kSearchText, &PosSettings::searchFontSize, 6, 30},
      {"searchRadius", T::kSearchRadius, &PosSettings::searchRadius, 0, 40},
  });
  return rows.done();
}

TabContent buildDialogTab(const MenuTabInputs& in) {
  TabRows rows(in);
  rows.sliders({
      {"dialogWidth", T::kWidth, &PosSettings::dialogWidth, 240, 900},
      {"dialogPadding", T::kPadding, &PosSettings::dialogPadding, 4, 48},
      {"dialogTitleSize", T::kTitle, &PosSettings::dialogTitleSize, 8, 40},
      {"dialogBodySize", T::kText, &PosSettings::dialogBodySize, 6, 28},
      {"dialogRadius", T::kRadius, &PosSettings::dialogRadius, 0, 40},
  });
  rows.heading("numpadHeading", T::kNumpad, true);
  rows.sliders({
      {"numpadButtonHeight", T::kNumpadButtonHeight, &PosSettings::numpadButtonHeight, 24, 100},
      {"numpadFontSize", T::kText, &PosSettings::numpadFontSize, 10, 48},
      {"numpadGap", T::kGap, &PosSettings::numpadGap, 2, 24},
  });
  return rows.done();
}

TabContent buildTablesTab(const MenuTabInputs& in) {
  TabRows rows(in);
  rows.toggle("askGuestCount", T::kAskGuestCount, &PosSettings::askGuestCount);
  rows.divider("tablesDivider");
  rows.add(IntPickerRow{.key = QStringLiteral("tableColumns"),
                        .label = uz(T::kColumns),
                        .value = in.ps.tableColumns,
                        .options = {3, 4, 5, 6, 7, 8},
                        .emptyLabel = uz(T::kAuto),
                        .onChanged = [write = in.write](std::optional<int64_t> n) {
                          // copyWith keeps a key given none: "Avto" clears it.
                          if (!n) {
                            // The edit itself changes nothing; the option does the clearing.
                            // Setting the field to none in the edit would not be enough, since
                            // none is taken to mean "unchanged".
                            write([](PosSettings&) {}, {.resetTableColumns = true});
                            return;
                          }
                          write([n = *n](PosSettings& c) { c.tableColumns = n; }, {});
                        }});
  rows.sliders({
      {"tableNumberSize", T::kTableNumber, &PosSettings::tableNumberSize, 12, 48},
      {"tableBadgeSize", T::kBadge, &PosSettings::tableBadgeSize, 6, 20},
      {"tableCapacitySize", T::kCapacity, &PosSettings::tableCapacitySize, 6, 20},
      {"tableStatusSize", T::kStatus, &PosSettings::tableStatusSize, 6, 20},
      {"tableElapsedSize", T::kElapsed, &PosSettings::tableElapsedSize, 6, 20},
      {"tableCardPadding", T::kPadding, &PosSettings::tableCardPadding, 4, 32},
      {"tableCardRadius", T::kRadius, &PosSettings::tableCardRadius, 0, 32},
  });
  // The gap is optional. Unset, the slider shows the automatic gap for the current window width,
  // or 4 when no function supplies one. Showing that number does not store it; the setting stays
  // automatic until the slider reports a change.
  const double gap = in.ps.tableGap.value_or(
      in.parts.automaticTableGap ? in.parts.automaticTableGap(in.windowWidth) : 4.0);
  // Uses the general form because the field is an optional, which the pointer-to-double helpers
  // cannot take. Once stored, the number no longer follows the window width, and this row offers
  // no way back to automatic.
  rows.sliderOf("tableGap", T::kGap, gap, 4, 32, std::nullopt,
                [](PosSettings& c, double v) { c.tableGap = v; });
  rows.heading("tableColorsHeading", T::kTableColors, true);
  rows.colors({
      {"tableFreeBg", T::kFree, &PosSettings::tableFreeBg},
      {"tableOccupiedBg", T::kOccupied, &PosSettings::tableOccupiedBg},
      {"tableReservedBg", T::kReserved, &PosSettings::tableReservedBg},
      {"tableTextColor", T::kText, &PosSettings::tableTextColor},
  });
  return rows.done();
}

TabContent buildColorsTab(const MenuTabInputs& in) {
  TabRows rows(in);
  // No divider, as this heading is the first row of the page; the later headings have one to part
  // them from the rows above.
  rows.heading("categoryColorsHeading", T::kCategory, false);
  rows.colors({
      {"categoryActiveBg", T::kActiveBg, &PosSettings::categoryActiveBg},
      {"categoryActiveText", T::kActiveText, &PosSettings::categoryActiveText},
      {"categoryInactiveBg", T::kInactiveBg, &PosSettings::categoryInactiveBg},
      {"categoryInactiveText", T::kInactiveText, &PosSettings::categoryInactiveText},
  });
  // The same condition that shows the sidebar width in the category tab; the two should change
  // together.
  if (in.ps.categoryPosition == CategoryPosition::side) {
    rows.colors({
        {"categorySidebarActiveBg", T::kSidebarHighlight, &PosSettings::categorySidebarActiveBg},
        {"categorySidebarActiveBar", T::kSidebarBar, &PosSettings::categorySidebarActiveBar},
    });
  }
  rows.heading("productColorsHeading", T::kProductCard, true);
  rows.colors({
      {"productCardBg", T::kCardBg, &PosSettings::productCardBg},
      {"productTitleColor", T::kTitleColor, &PosSettings::productTitleColor},
      {"productPriceColor", T::kPrice, &PosSettings::productPriceColor},
      {"productDescColor", T::kDescription, &PosSettings::productDescColor},
      {"productBadgeBg", T::kBadge, &PosSettings::productBadgeBg},
      {"productHoverBg", T::kHoverBg, &PosSettings::productHoverBg},
      {"productUnavailableOverlay", T::kSoldOut, &PosSettings::productUnavailableOverlay},
  });
  rows.heading("cartColorsHeading", T::kOrderItem, true);
  rows.colors({
      {"cartItemBg", T::kItemBg, &PosSettings::cartItemBg},
      {"cartItemTitleColor", T::kTitleColor, &PosSettings::cartItemTitleColor},
      {"cartItemPriceColor", T::kPrice, &PosSettings::cartItemPriceColor},
      {"cartItemSubtitleColor", T::kSubtitle, &PosSettings::cartItemSubtitleColor},
      {"cartItemModifierColor", T::kModifier, &PosSettings::cartItemModifierColor},
      {"cartItemNoteColor", T::kNote, &PosSettings::cartItemNoteColor},
      {"cartItemDividerColor", T::kDivider, &PosSettings::cartItemDividerColor},
      {"cartControlBg", T::kQuantityButtons, &PosSettings::cartControlBg},
  });
  return rows.done();
}

}  // namespace

// Titles in tab order, as raw UTF-8 for the caller to convert. The list is built on the first call
// and lives until the program ends, so the returned reference stays valid.
const std::vector<const char*>& menuTabTitles() {
  static const std::vector<const char*> titles{T::kCategory, T::kProducts, T::kCart,   T::kAppBar,
                                               T::kButtons,  T::kDialog,   T::kTables, T::kColors};
  return titles;
}

// The index must be from 0 to 7, a position in menuTabTitles(); it is used directly, with no range
// check.
TabContent buildMenuTab(int index, const MenuTabInputs& in) {
  using Builder = TabContent (*)(const MenuTabInputs&);
  // Order must match the titles above, since only the position links the two: index 3 is the app
  // bar title and buildAppBarTab. A new tab needs an entry at the same place in both lists.
  static constexpr Builder kBuilders[] = {buildCategoryTab, buildProductTab, buildCartTab,
                                          buildAppBarTab,   buildButtonTab,  buildDialogTab,
                                          buildTablesTab,   buildColorsTab};
  return kBuilders[index](in);
}

}  // namespace cashier
