/*
 * Works out what a product card shows before anything is drawn: its price text, how many of it the
 * order holds, the sizes of its parts and what stands in for a picture. CartCounts holds the only
 * data here: it is filled in one pass over an order and then only read. The card sizes are found
 * from the outside in: the inset first, then the inner height, then each part as a share of that
 * height held between bounds.
 */
#include "cashier/features/pos/presentation/panels/product_card_rules.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QTextBoundaryFinder>
#include <QUrl>

#include "cashier/features/pos/domain/current_order_state.h"
#include "cashier/features/settings/domain/pos_settings.h"
#include "cashier/l10n/pos/menu_texts.h"
#include "core/constants/app_constants.h"
#include "core/utils/money.h"

namespace cashier {

namespace {

bool usable(double price) {
  return std::isfinite(price) && price > 0;
}

QString money(double amount) {
  return QString::fromStdString(core::NumExt::currency(amount));
}

QString moneyNumber(double amount) {
  return QString::fromStdString(core::formatMoneyNumber(amount));
}

}  // namespace

bool isWeighedLike(const core::Product& product) {
  return product.productType == core::ProductType::weighted || product.pricePerKg ||
         product.minWeight || product.maxWeight;
}

QString priceLabelFor(const core::Product& product) {
  if (product.variants && !product.variants->empty()) {
    // A price that is no number has no place in a range, nor in its sort.
    std::vector<double> prices;
    for (const core::ProductVariant& variant : *product.variants) {
      if (std::isfinite(variant.price)) prices.push_back(variant.price);
    }
    if (prices.empty()) return QString::fromUtf8(menuTexts::kNoPrice);
    const auto [low, high] = std::minmax_element(prices.begin(), prices.end());
    if (*low == *high) return money(*low);
    const QString code = QString::fromStdString(core::AppConstants::currencyCode());
    return moneyNumber(*low) + u' ' + code + QStringLiteral(" - ") + moneyNumber(*high) + u' ' +
           code;
  }
  if (!isWeighedLike(product)) {
    return usable(product.price) ? money(product.price) : QString::fromUtf8(menuTexts::kNoPrice);
  }
  // A price per kilogram that is set wins even when it is unusable: with 0 there and 5000 as the
  // plain price, the card says it has no price.
  const double perKg = product.pricePerKg ? *product.pricePerKg : product.price;
  if (!usable(perKg)) return QString::fromUtf8(menuTexts::kNoPrice);
  return moneyNumber(perKg) + u' ' + QString::fromStdString(core::AppConstants::currencyCode()) +
         QStringLiteral("/kg");
}

bool isValidImageUrl(const std::optional<std::string>& address) {
  if (!address) return false;
  const QString trimmed = QString::fromStdString(*address).trimmed();
  return trimmed.startsWith(QLatin1String("http://")) ||
         trimmed.startsWith(QLatin1String("https://"));
}

CartCounts::CartCounts(const std::optional<core::Order>& order) {
  if (!order) return;
  // With lines of 2 and 1 of one product outside combos, and three lines that share one combo id
  // and one instance id, the product counts 3 and the combo 1. The set of instance ids keeps the
  // lines of one copy from counting as three.
  for (const core::OrderItem& line : order->items) {
    const bool inCombo = line.comboInstanceId && !line.comboInstanceId->empty();
    if (!inCombo) {
      m_plain[line.productId] += line.quantity;
    } else if (line.comboId) {
      m_combos[*line.comboId].insert(*line.comboInstanceId);
    }
  }
}

int64_t CartCounts::of(const core::Product& product) const {
  if (product.productType == core::ProductType::combo) {
    const auto found = m_combos.find(product.id);
    return found == m_combos.end() ? 0 : static_cast<int64_t>(found->second.size());
  }
  const auto found = m_plain.find(product.id);
  return found == m_plain.end() ? 0 : found->second;
}

// An id held in both maps comes out twice; ProductGrid::recount sorts the list and drops the
// duplicates.
std::vector<std::string> CartCounts::ids() const {
  std::vector<std::string> out;
  out.reserve(m_plain.size() + m_combos.size());
  for (const auto& [id, count] : m_plain) out.push_back(id);
  for (const auto& [id, copies] : m_combos) out.push_back(id);
  return out;
}

int64_t cartQtyOf(const CurrentOrderState& state, const core::Product& product) {
  return CartCounts(state.order).of(product);
}

// An area of 100 with a padding of 12 and a scale of 1 gives an inset of 12 and an inner height of
// 76, so plus is 31.92. With an area of 20 the inset is held at 4, the inner height is 12 and plus
// stays at its floor of 20.
PictureCardMetrics pictureCardMetrics(double area, const PosSettings& settings, double scale,
                                      bool hasDescription) {
  PictureCardMetrics m;
  // Where the upper bound falls below the lower one, the lower one holds.
  m.inset = std::max(4.0, std::min(settings.productCardPadding * scale, 0.18 * area));
  m.inner = area - 2 * m.inset;
  const double h = m.inner;
  m.plus = h > 0 ? std::clamp(0.42 * h, 20.0, 38.0) : 24;
  m.title = std::min(std::clamp(0.34 * h, 10.0, 22.0), settings.productTitleSize * scale);
  m.description = std::min(std::clamp(0.22 * h, 8.0, 14.0), settings.productDescSize * scale);
  m.price = std::min(std::clamp(0.34 * h, 10.0, 22.0), settings.productPriceSize * scale);
  m.showsDescription = hasDescription && h > m.title + m.price + m.description + 12;
  return m;
}

CompactCardMetrics compactCardMetrics(double height, bool hasStockBadge, bool hasDescription) {
  CompactCardMetrics m;
  m.inset = std::clamp(height, 8.0, 16.0) * 0.5;
  m.inner = height - 2 * m.inset;
  const double a = m.inner;
  m.plus = std::clamp(0.42 * a, 20.0, 38.0);
  m.title = std::min(std::clamp(0.36 * a, 10.0, 18.0), 16.0);
  m.description = std::min(std::clamp(0.22 * a, 8.0, 13.0), 12.0);
  m.price = std::min(std::clamp(0.32 * a, 10.0, 17.0), 15.0);
  m.bottomRow = std::max(m.plus, 1.15 * m.price);
  m.titleLine = 1.15 * m.title;
  const double room = a - m.bottomRow - m.titleLine;
  m.stockRow = hasStockBadge && room >= 14 ? std::min(room, 26.0) : 0;
  m.showsDescription =
      hasDescription && a - m.bottomRow - m.stockRow >= m.titleLine + 2 + 1.15 * m.description;
  return m;
}

PlaceholderMetrics placeholderMetrics(double availableWidth) {
  PlaceholderMetrics m;
  m.width = std::clamp(availableWidth, 80.0, 400.0);
  m.circle = std::clamp(0.42 * m.width, 44.0, 96.0);
  m.letter = std::clamp(0.45 * m.circle, 18.0, 42.0);
  m.iconGap = 0.06 * m.width;
  m.icon = std::clamp(0.1 * m.width, 12.0, 22.0);
  return m;
}

QString placeholderLetter(const std::string& name) {
  const QString text = QString::fromStdString(name);
  if (text.isEmpty()) return QStringLiteral("?");
  // The first QChar would not do: an emoji or a letter with a combining mark can span several code
  // units and would be cut apart.
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
  const qsizetype end = graphemes.toNextBoundary();
  return text.left(end > 0 ? end : 1).toUpper();
}

int placeholderPaletteIndex(const std::string& name) {
  // FNV-1a over the UTF-8 bytes: the same colours in every run.
  uint32_t hash = 2166136261U;
  for (const char c : name) {
    // The cast stops bytes above 127 from being sign-extended where char is signed, which would
    // change the hash.
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619U;
  }
  return static_cast<int>(hash % 6);
}

QString imageAddressToLoad(const std::string& address) {
  return QString::fromStdString(address).trimmed();
}

QString imageAddressToLog(const QString& address) {
  const QUrl url(address);
  // An address without user info is returned as it came, not as QUrl would write it anew.
  if (!url.isValid() || url.userInfo().isEmpty()) return address;
  return url.toString(QUrl::RemoveUserInfo);
}

}  // namespace cashier
