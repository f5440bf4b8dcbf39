/*
 * Labels the rows and tabs of a panel that adjusts the menu screen: sizes, paddings, colours,
 * positions and the quick actions of the app bar. The strings have one form each and are partly
 * English design terms, so they are not looked up by language. Several constants carry the same or
 * nearly the same words for different rows, and a row should be known by its constant, not by its
 * visible text. The two long notes at the end describe layout behaviour and have to change along
 * with it.
 */
#pragma once

// The row labels and tab titles of the menu settings panel, spoken in Uzbek in
// every language.
namespace cashier::menuSettingsTabTexts {

inline constexpr const char* kText = "Matn";
// H stands for horizontal here, beside V for vertical in the next label. In "Search H", "Tugma H"
// and "Kichik btn H" the same letter means height.
inline constexpr const char* kPaddingH = "Padding H";
inline constexpr const char* kPaddingV = "Padding V";
inline constexpr const char* kRadius = "Radius";
inline constexpr const char* kName = "Nomi";
inline constexpr const char* kPrice = "Narx";
inline constexpr const char* kDescription = "Tavsif";
inline constexpr const char* kPadding = "Padding";
inline constexpr const char* kGap = "Oraliq";
inline constexpr const char* kAspectRatio = "Aspect ratio";
inline constexpr const char* kWidth = "Kenglik";
inline constexpr const char* kHeader = "Header";
inline constexpr const char* kItemName = "Item nomi";
inline constexpr const char* kItemPrice = "Item narx";
inline constexpr const char* kSubtitle = "Subtitle";
inline constexpr const char* kItemPadding = "Item padding";
inline constexpr const char* kTotalLabel = "Jami label";
inline constexpr const char* kTotalValue = "Jami qiymat";
// A title as a piece of text, while kTitleColor further down is the row for a title's colour.
// Their captions differ too, "Sarlavha" and "Title", so one can't replace the other.
inline constexpr const char* kTitle = "Sarlavha";
inline constexpr const char* kAppBarSubtitle = "Taglavha";
inline constexpr const char* kAppBarIcon = "Appbar icon";
inline constexpr const char* kLogo = "Logo";
inline constexpr const char* kActionText = "Btn matn";
inline constexpr const char* kActionIcon = "Btn icon";
inline constexpr const char* kActionHeight = "Btn balandlik";
inline constexpr const char* kActionPadding = "Btn padding";
inline constexpr const char* kHeight = "Balandlik";
inline constexpr const char* kSmallButtonHeight = "Kichik btn H";
inline constexpr const char* kSmallButtonText = "Kichik matn";
inline constexpr const char* kSearchHeight = "Search H";
inline constexpr const char* kSearchText = "Search matn";
inline constexpr const char* kSearchRadius = "Search radius";
inline constexpr const char* kNumpadButtonHeight = "Tugma H";
inline constexpr const char* kTableNumber = "Raqam";
inline constexpr const char* kBadge = "Badge";
inline constexpr const char* kCapacity = "Sig'im";
inline constexpr const char* kStatus = "Status";
inline constexpr const char* kElapsed = "Vaqt";
// Free, occupied and reserved are the three table states, which belong with the colours headed by
// kTableColors.
inline constexpr const char* kFree = "Bo'sh";
inline constexpr const char* kOccupied = "Band";
inline constexpr const char* kReserved = "Bron";
inline constexpr const char* kActiveBg = "Active bg";
inline constexpr const char* kActiveText = "Active text";
inline constexpr const char* kInactiveBg = "Inactive bg";
inline constexpr const char* kInactiveText = "Inactive text";
inline constexpr const char* kSidebarHighlight = "Sidebar highlight";
inline constexpr const char* kSidebarBar = "Sidebar bar";
inline constexpr const char* kCardBg = "Card bg";
inline constexpr const char* kTitleColor = "Title";
inline constexpr const char* kHoverBg = "Hover bg";
inline constexpr const char* kSoldOut = "Tugagan";
inline constexpr const char* kItemBg = "Item bg";
inline constexpr const char* kModifier = "Modifier";
inline constexpr const char* kNote = "Eslatma";
inline constexpr const char* kDivider = "Ajratgich";
inline constexpr const char* kQuantityButtons = "+/- tugma";
inline constexpr const char* kProducts = "Mahsulotlar";
inline constexpr const char* kSidebarWidth = "Sidebar kenglik";
inline constexpr const char* kImages = "Rasmlar";
inline constexpr const char* kImage = "Rasm";
inline constexpr const char* kGlobalScale = "Umumiy scale";
inline constexpr const char* kActionSizes = "Tezkor tugmalar o'lchamlari";
inline constexpr const char* kPinnedActions = "Tezkor tugmalar (appbarda ko'rinadigan)";
inline constexpr const char* kNumpad = "Numpad";
// Worded as a wish, "let the guest count be asked", so it suits an on/off switch: on means that
// the question is put.
inline constexpr const char* kAskGuestCount = "Mehmon soni so'ralsin";
inline constexpr const char* kTableColors = "Stol ranglari";
inline constexpr const char* kCategory = "Kategoriya";
inline constexpr const char* kProductCard = "Product Card";
// The bracket ties the row to the cart, which kCart names with the same word, "Savat".
inline constexpr const char* kOrderItem = "Order Item (Savat)";
// Heads a choice of place, for which kTop and kSide are the answers.
inline constexpr const char* kPosition = "Joylashuvi";
inline constexpr const char* kTop = "Tepada";
inline constexpr const char* kSide = "Yon";
inline constexpr const char* kGrid = "Plitka";
inline constexpr const char* kColumns = "Ustunlar";
inline constexpr const char* kAuto = "Avto";
inline constexpr const char* kCart = "Savat";
inline constexpr const char* kAppBar = "Appbar";
inline constexpr const char* kButtons = "Tugmalar";
inline constexpr const char* kDialog = "Dialog";
inline constexpr const char* kTables = "Stollar";
inline constexpr const char* kColors = "Ranglar";
inline constexpr const char* kDesktopAppBarNote =
    "Qolgan AppBar sozlamalari planshet va telefonga tegishli. Bu ekranda sarlavha "
    "o'lchamlari dizayndan keladi, tezkor amallar esa \"\u00B7\u00B7\u00B7\" menyusida.";
// Order matters to the user: pinned actions are drawn in the listed order as far as they fit, and
// the rest go to the menu. With five pinned, 1280 px shows four and leaves one, 1024 px shows two
// and leaves three. The figures are fixed words, not computed, so a change to the header's layout
// calls for new ones here.
inline constexpr const char* kPinnedActionsNote =
    "Mahkamlanganlar headerda SHU TARTIBDA chiziladi, sig'ganicha (1024px monoblokda 2 "
    "ta, 1280px da 4 ta). Qolganlari \"\u00B7\u00B7\u00B7\" menyusida.";

}  // namespace cashier::menuSettingsTabTexts
