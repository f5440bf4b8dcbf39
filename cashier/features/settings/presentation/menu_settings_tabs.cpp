#include "cashier/features/settings/presentation/menu_settings_tabs.h"

#include <initializer_list>
#include <string>

namespace cashier {
namespace {

using Edit = std::function<void(PosSettings&)>;

QString uz(const char* text) {
  return QString::fromUtf8(text);
}

// The rows of one tab, each writing its one key through the panel.
class TabRows {
 public:
  explicit TabRows(const MenuTabInputs& in) : m_in(in) {}

  void slider(const char* key, const char* label, double PosSettings::*field, double minimum,
              double maximum, std::optional<int> divisions = std::nullopt) {
    sliderOf(key, label, m_in.ps.*field, minimum, maximum, divisions,
             [field](PosSettings& c, double v) { c.*field = v; });
  }

  void sliderOf(const char* key, const char* label, double value, double minimum, double maximum,
                std::optional<int> divisions, std::function<void(PosSettings&, double)> store) {
    m_rows.push_back(SliderRow{.key = uz(key),
                               .label = uz(label),
                               .value = value,
                               .minimum = minimum,
                               .maximum = maximum,
                               .divisions = divisions,
                               .onChanged = [write = m_in.write, store](double v) {
                                 write([store, v](PosSettings& c) { store(c, v); }, {});
                               }});
  }

  // A run of sliders, or of colours, one row per line of the table.
  struct SliderSpec {
    const char* key;
    const char* label;
    double PosSettings::*field;
    double minimum;
    double maximum;
    std::optional<int> divisions = std::nullopt;
  };
  void sliders(std::initializer_list<SliderSpec> specs) {
    for (const SliderSpec& spec : specs) {
      slider(spec.key, spec.label, spec.field, spec.minimum, spec.maximum, spec.divisions);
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

  void color(const char* key, const char* label, int64_t PosSettings::*field) {
    m_rows.push_back(ColorPickerRow{.key = uz(key),
                                    .label = uz(label),
                                    .value = m_in.ps.*field,
                                    .onChanged = [write = m_in.write, field](int64_t argb) {
                                      write([field, argb](PosSettings& c) { c.*field = argb; }, {});
                                    }});
  }

  struct ColorSpec {
    const char* key;
    const char* label;
    int64_t PosSettings::*field;
  };
  void colors(std::initializer_list<ColorSpec> specs) {
    for (const ColorSpec& spec : specs) color(spec.key, spec.label, spec.field);
  }

  void heading(const char* key, const char* text, bool dividerAbove) {
    m_rows.push_back(HeadingRow{uz(key), uz(text), dividerAbove});
  }
  void note(const char* key, const char* text) { m_rows.push_back(NoteRow{uz(key), uz(text)}); }
  void divider(const char* key) { m_rows.push_back(DividerRow{uz(key)}); }
  void add(MenuRow row) { m_rows.push_back(std::move(row)); }

  [[nodiscard]] const MenuTabInputs& in() const { return m_in; }
  TabContent done() { return {std::move(m_rows)}; }

 private:
  const MenuTabInputs& m_in;
  std::vector<MenuRow> m_rows;
};

TabContent buildCategoryTab(const MenuTabInputs& in) {
  TabRows rows(in);
  rows.add(SegmentRow{
      .key = QStringLiteral("categoryPosition"),
      .label = uz("Joylashuvi"),
      .choices = {{uz("Tepada"), int(CategoryPosition::top)},
                  {uz("Yon"), int(CategoryPosition::side)},
                  {uz("Plitka"), int(CategoryPosition::grid)}},
      .value = int(in.ps.categoryPosition),
      .onChanged = [write = in.write](int value) {
        write([value](PosSettings& c) { c.categoryPosition = CategoryPosition(value); }, {});
      }});
  rows.sliders({
      {"categoryFontSize", "Matn", &PosSettings::categoryFontSize, 6, 36},
      {"categoryPaddingH", "Padding H", &PosSettings::categoryPaddingH, 2, 60},
      {"categoryPaddingV", "Padding V", &PosSettings::categoryPaddingV, 2, 40},
      {"categoryBorderRadius", "Radius", &PosSettings::categoryBorderRadius, 0, 40},
  });
  if (in.ps.categoryPosition == CategoryPosition::side) {
    rows.slider("categorySidebarWidth", "Sidebar kenglik", &PosSettings::categorySidebarWidth, 40,
                250);
  }
  return rows.done();
}

TabContent buildProductTab(const MenuTabInputs& in) {
  TabRows rows(in);
  rows.add(IntPickerRow{.key = QStringLiteral("productCrossAxisCount"),
                        .label = uz("Ustunlar"),
                        .value = in.ps.productCrossAxisCount,
                        .options = {1, 2, 3, 4, 5, 6, 7, 8},
                        .emptyLabel = std::nullopt,
                        .onChanged = [write = in.write](std::optional<int64_t> n) {
                          if (!n) return;
                          write([n = *n](PosSettings& c) { c.productCrossAxisCount = n; }, {});
                        }});
  rows.toggle("productShowImages", "Rasmlar", &PosSettings::productShowImages);
  rows.sliders({
      {"productTitleSize", "Nomi", &PosSettings::productTitleSize, 6, 36},
      {"productPriceSize", "Narx", &PosSettings::productPriceSize, 6, 36},
      {"productDescSize", "Tavsif", &PosSettings::productDescSize, 6, 28},
      {"productCardPadding", "Padding", &PosSettings::productCardPadding, 0, 32},
      {"productCardRadius", "Radius", &PosSettings::productCardRadius, 0, 40},
      {"productGap", "Oraliq", &PosSettings::productGap, 0, 40},
      {"productAspectRatio", "Aspect ratio", &PosSettings::productAspectRatio, 0.3, 2.5, 44},
  });
  return rows.done();
}

TabContent buildCartTab(const MenuTabInputs& in) {
  TabRows rows(in);
  rows.sliders({
      {"cartWidth", "Kenglik", &PosSettings::cartWidth, 200, 700},
      {"cartHeaderSize", "Header", &PosSettings::cartHeaderSize, 8, 36},
      {"cartItemTitleSize", "Item nomi", &PosSettings::cartItemTitleSize, 6, 30},
      {"cartItemPriceSize", "Item narx", &PosSettings::cartItemPriceSize, 6, 30},
      {"cartItemSubtitleSize", "Subtitle", &PosSettings::cartItemSubtitleSize, 6, 24},
  });
  if (in.notDesktop) {
    rows.slider("cartItemImageSize", "Rasm", &PosSettings::cartItemImageSize, 16, 120);
  }
  rows.sliders({
      {"cartItemPadding", "Item padding", &PosSettings::cartItemPadding, 0, 32},
      {"cartTotalLabelSize", "Jami label", &PosSettings::cartTotalLabelSize, 6, 32},
      {"cartTotalValueSize", "Jami qiymat", &PosSettings::cartTotalValueSize, 8, 42},
  });
  return rows.done();
}

// The pinned entries in stored order (an id outside the catalogue keeps its
// place unseen), then the rest of the catalogue.
void pinnedActionRows(TabRows& rows) {
  const MenuTabInputs& in = rows.in();
  const std::vector<PinnableAction> catalogue =
      in.parts.pinnableActions ? in.parts.pinnableActions(in.l10n) : std::vector<PinnableAction>{};
  const std::vector<std::string>& pinned = in.ps.appBarPinnedActions.items();
  const auto write = [w = in.write](std::vector<std::string> list) {
    w([list = std::move(list)](PosSettings& c) { c.appBarPinnedActions = list; }, {});
  };
  const auto find = [&catalogue](const std::string& id) -> const PinnableAction* {
    for (const PinnableAction& action : catalogue) {
      if (action.id.toStdString() == id) return &action;
    }
    return nullptr;
  };
  for (size_t i = 0; i < pinned.size(); ++i) {
    const PinnableAction* action = find(pinned[i]);
    if (action == nullptr) continue;
    PinEntryRow entry{.key = QStringLiteral("pin-%1").arg(i),
                      .actionId = action->id,
                      .icon = action->icon,
                      .label = action->label,
                      .position = int(i),
                      .onToggle =
                          [write, pinned, id = pinned[i]] {
                            std::vector<std::string> list = pinned;
                            list.erase(std::find(list.begin(), list.end(), id));
                            write(std::move(list));
                          },
                      .onUp = {}};
    if (i > 0) {
      entry.onUp = [write, pinned, i] {
        std::vector<std::string> list = pinned;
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
    if (std::find(pinned.begin(), pinned.end(), id) != pinned.end()) continue;
    rows.add(PinEntryRow{.key = QStringLiteral("unpinned-") + action.id,
                         .actionId = action.id,
                         .icon = action.icon,
                         .label = action.label,
                         .position = std::nullopt,
                         .onToggle =
                             [write, pinned, id] {
                               std::vector<std::string> list = pinned;
                               list.push_back(id);
                               write(std::move(list));
                             },
                         .onUp = {}});
  }
}

TabContent buildAppBarTab(const MenuTabInputs& in) {
  TabRows rows(in);
  rows.slider("globalScale", "Umumiy scale", &PosSettings::globalScale, 0.4, 2.0, 32);
  if (!in.notDesktop) {
    rows.note("appBarDesktopNote",
              "Qolgan AppBar sozlamalari planshet va telefonga tegishli. Bu ekranda sarlavha "
              "o'lchamlari dizayndan keladi, tezkor amallar esa \"\u00B7\u00B7\u00B7\" "
              "menyusida.");
  } else {
    rows.sliders({
        {"appBarTitleSize", "Sarlavha", &PosSettings::appBarTitleSize, 8, 42},
        {"appBarSubtitleSize", "Taglavha", &PosSettings::appBarSubtitleSize, 6, 30},
        {"appBarIconSize", "Appbar icon", &PosSettings::appBarIconSize, 8, 42},
        {"appBarLogoSize", "Logo", &PosSettings::appBarLogoSize, 20, 80},
        {"appBarPaddingH", "Padding H", &PosSettings::appBarPaddingH, 2, 60},
        {"appBarPaddingV", "Padding V", &PosSettings::appBarPaddingV, 2, 40},
    });
    rows.heading("appBarActionSizes", "Tezkor tugmalar o'lchamlari", true);
    rows.sliders({
        {"appBarActionTextSize", "Btn matn", &PosSettings::appBarActionTextSize, 6, 24},
        {"appBarActionIconSize", "Btn icon", &PosSettings::appBarActionIconSize, 8, 32},
        {"appBarActionHeight", "Btn balandlik", &PosSettings::appBarActionHeight, 20, 56},
        {"appBarActionPaddingH", "Btn padding", &PosSettings::appBarActionPaddingH, 4, 24},
    });
  }
  rows.heading("appBarPinnedHeading", "Tezkor tugmalar (appbarda ko'rinadigan)", true);
  rows.note("appBarPinnedNote",
            "Mahkamlanganlar headerda SHU TARTIBDA chiziladi, sig'ganicha (1024px monoblokda 2 "
            "ta, 1280px da 4 ta). Qolganlari \"\u00B7\u00B7\u00B7\" menyusida.");
  pinnedActionRows(rows);
  return rows.done();
}

TabContent buildButtonTab(const MenuTabInputs& in) {
  TabRows rows(in);
  rows.sliders({
      {"buttonHeight", "Balandlik", &PosSettings::buttonHeight, 24, 96},
      {"buttonFontSize", "Matn", &PosSettings::buttonFontSize, 8, 36},
      {"buttonRadius", "Radius", &PosSettings::buttonRadius, 0, 40},
      {"buttonSmallHeight", "Kichik btn H", &PosSettings::buttonSmallHeight, 16, 64},
      {"buttonSmallFontSize", "Kichik matn", &PosSettings::buttonSmallFontSize, 6, 28},
      {"searchHeight", "Search H", &PosSettings::searchHeight, 24, 72},
      {"searchFontSize", "Search matn", &PosSettings::searchFontSize, 6, 30},
      {"searchRadius", "Search radius", &PosSettings::searchRadius, 0, 40},
  });
  return rows.done();
}

TabContent buildDialogTab(const MenuTabInputs& in) {
  TabRows rows(in);
  rows.sliders({
      {"dialogWidth", "Kenglik", &PosSettings::dialogWidth, 240, 900},
      {"dialogPadding", "Padding", &PosSettings::dialogPadding, 4, 48},
      {"dialogTitleSize", "Sarlavha", &PosSettings::dialogTitleSize, 8, 40},
      {"dialogBodySize", "Matn", &PosSettings::dialogBodySize, 6, 28},
      {"dialogRadius", "Radius", &PosSettings::dialogRadius, 0, 40},
  });
  rows.heading("numpadHeading", "Numpad", true);
  rows.sliders({
      {"numpadButtonHeight", "Tugma H", &PosSettings::numpadButtonHeight, 24, 100},
      {"numpadFontSize", "Matn", &PosSettings::numpadFontSize, 10, 48},
      {"numpadGap", "Oraliq", &PosSettings::numpadGap, 2, 24},
  });
  return rows.done();
}

TabContent buildTablesTab(const MenuTabInputs& in) {
  TabRows rows(in);
  rows.toggle("askGuestCount", "Mehmon soni so'ralsin", &PosSettings::askGuestCount);
  rows.divider("tablesDivider");
  rows.add(IntPickerRow{.key = QStringLiteral("tableColumns"),
                        .label = uz("Ustunlar"),
                        .value = in.ps.tableColumns,
                        .options = {3, 4, 5, 6, 7, 8},
                        .emptyLabel = uz("Avto"),
                        .onChanged = [write = in.write](std::optional<int64_t> n) {
                          // copyWith keeps a key given none: "Avto" clears it.
                          if (!n) {
                            write([](PosSettings&) {}, {.resetTableColumns = true});
                            return;
                          }
                          write([n = *n](PosSettings& c) { c.tableColumns = n; }, {});
                        }});
  rows.sliders({
      {"tableNumberSize", "Raqam", &PosSettings::tableNumberSize, 12, 48},
      {"tableBadgeSize", "Badge", &PosSettings::tableBadgeSize, 6, 20},
      {"tableCapacitySize", "Sig'im", &PosSettings::tableCapacitySize, 6, 20},
      {"tableStatusSize", "Status", &PosSettings::tableStatusSize, 6, 20},
      {"tableElapsedSize", "Vaqt", &PosSettings::tableElapsedSize, 6, 20},
      {"tableCardPadding", "Padding", &PosSettings::tableCardPadding, 4, 32},
      {"tableCardRadius", "Radius", &PosSettings::tableCardRadius, 0, 32},
  });
  const double gap = in.ps.tableGap.value_or(
      in.parts.automaticTableGap ? in.parts.automaticTableGap(in.windowWidth) : 4.0);
  rows.sliderOf("tableGap", "Oraliq", gap, 4, 32, std::nullopt,
                [](PosSettings& c, double v) { c.tableGap = v; });
  rows.heading("tableColorsHeading", "Stol ranglari", true);
  rows.colors({
      {"tableFreeBg", "Bo'sh", &PosSettings::tableFreeBg},
      {"tableOccupiedBg", "Band", &PosSettings::tableOccupiedBg},
      {"tableReservedBg", "Bron", &PosSettings::tableReservedBg},
      {"tableTextColor", "Matn", &PosSettings::tableTextColor},
  });
  return rows.done();
}

TabContent buildColorsTab(const MenuTabInputs& in) {
  TabRows rows(in);
  rows.heading("categoryColorsHeading", "Kategoriya", false);
  rows.colors({
      {"categoryActiveBg", "Active bg", &PosSettings::categoryActiveBg},
      {"categoryActiveText", "Active text", &PosSettings::categoryActiveText},
      {"categoryInactiveBg", "Inactive bg", &PosSettings::categoryInactiveBg},
      {"categoryInactiveText", "Inactive text", &PosSettings::categoryInactiveText},
  });
  if (in.ps.categoryPosition == CategoryPosition::side) {
    rows.colors({
        {"categorySidebarActiveBg", "Sidebar highlight", &PosSettings::categorySidebarActiveBg},
        {"categorySidebarActiveBar", "Sidebar bar", &PosSettings::categorySidebarActiveBar},
    });
  }
  rows.heading("productColorsHeading", "Product Card", true);
  rows.colors({
      {"productCardBg", "Card bg", &PosSettings::productCardBg},
      {"productTitleColor", "Title", &PosSettings::productTitleColor},
      {"productPriceColor", "Narx", &PosSettings::productPriceColor},
      {"productDescColor", "Tavsif", &PosSettings::productDescColor},
      {"productBadgeBg", "Badge", &PosSettings::productBadgeBg},
      {"productHoverBg", "Hover bg", &PosSettings::productHoverBg},
      {"productUnavailableOverlay", "Tugagan", &PosSettings::productUnavailableOverlay},
  });
  rows.heading("cartColorsHeading", "Order Item (Savat)", true);
  rows.colors({
      {"cartItemBg", "Item bg", &PosSettings::cartItemBg},
      {"cartItemTitleColor", "Title", &PosSettings::cartItemTitleColor},
      {"cartItemPriceColor", "Narx", &PosSettings::cartItemPriceColor},
      {"cartItemSubtitleColor", "Subtitle", &PosSettings::cartItemSubtitleColor},
      {"cartItemModifierColor", "Modifier", &PosSettings::cartItemModifierColor},
      {"cartItemNoteColor", "Eslatma", &PosSettings::cartItemNoteColor},
      {"cartItemDividerColor", "Ajratgich", &PosSettings::cartItemDividerColor},
      {"cartControlBg", "+/- tugma", &PosSettings::cartControlBg},
  });
  return rows.done();
}

}  // namespace

const std::vector<const char*>& menuTabTitles() {
  static const std::vector<const char*> titles{"Kategoriya", "Mahsulotlar", "Savat",   "Appbar",
                                               "Tugmalar",   "Dialog",      "Stollar", "Ranglar"};
  return titles;
}

TabContent buildMenuTab(int index, const MenuTabInputs& in) {
  using Builder = TabContent (*)(const MenuTabInputs&);
  static constexpr Builder kBuilders[] = {buildCategoryTab, buildProductTab, buildCartTab,
                                          buildAppBarTab,   buildButtonTab,  buildDialogTab,
                                          buildTablesTab,   buildColorsTab};
  return kBuilders[index](in);
}

}  // namespace cashier
