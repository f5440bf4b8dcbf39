/*
 * Works out the texts, width and fill that the ready-dish views show, from plain arguments and
 * without state of its own. The acknowledgement is the one step with an effect: it reads the
 * current list from one provider and hands it to another provider's notifier. Nothing here depends
 * on call order.
 */
#include "cashier/features/pos/presentation/panels/ready_dishes_design.h"

#include <algorithm>

#include "cashier/core/providers/provider_container.h"
#include "cashier/features/pos/providers/ready_dishes_provider.h"
#include "cashier/l10n/pos/ready_dish_texts.h"
#include "ui_kit/ready_tones.h"

namespace cashier {

namespace {

using namespace readyDishTexts;

QColor mixed(const QColor& from, const QColor& to, double share) {
  const auto mix = [share](int a, int b) { return qRound(a + (b - a) * share); };
  return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()),
                mix(from.blue(), to.blue()), mix(from.alpha(), to.alpha()));
}

}  // namespace

QString readyPartialText(const AppLocalizations& l10n, int64_t ready, int64_t total) {
  return l10n.text(kPartial).arg(ready).arg(total);
}

// A NaN width fails the test above zero and gives 0 too.
double readyBannerFillWidth(double available) {
  if (!(available > 0)) return 0;
  const double width = std::max(0.5 * available, std::min(420.0, available));
  // A body that would leave under a tenth of the strip bare takes it whole: 460 gives 420, past
  // 414, so 460; 600 stays at 420 and 1000 gives 500.
  return width >= 0.9 * available ? available : width;
}

QLinearGradient readyBannerGradient(double t) {
  const QColor base = ui_kit::ReadyTones::sand();
  QLinearGradient gradient;
  gradient.setCoordinateMode(QGradient::ObjectMode);
  if (!(t > 0)) {
    gradient.setStart(0, 0);
    gradient.setFinalStop(0, 1);
    gradient.setColorAt(0, mixed(base, ui_kit::ReadyTones::white(), 0.18));
    gradient.setColorAt(1, base);
    return gradient;
  }
  // The centre runs from -0.34 to 1.34, one half-width beyond either edge, so the band enters and
  // leaves completely; t = 0.5 puts the stops at 0.16, 0.5 and 0.84.
  const double c = 1.68 * std::clamp(t, 0.0, 1.0) - 0.34;
  const auto at = [](double stop) { return std::clamp(stop, 0.0, 1.0); };
  gradient.setStart(0, 0);
  gradient.setFinalStop(1, 0);
  // Stops that clamp to one place keep their order: the last set wins there.
  gradient.setStops({{at(c - 0.34), base},
                     {at(c), mixed(base, ui_kit::ReadyTones::sheenBrown(), 0.28)},
                     {at(c + 0.34), base}});
  return gradient;
}

QString readyDishMetaLine(const std::vector<std::optional<QString>>& parts) {
  QStringList kept;
  for (const auto& part : parts) {
    if (!part) continue;
    const QString trimmed = part->trimmed();
    if (!trimmed.isEmpty()) kept << trimmed;
  }
  return kept.join(QStringLiteral(" · "));
}

void acknowledgeReadyDishes(ProviderContainer& container) {
  const auto dishes = container.read(readyDishesProvider);
  // A list still held during a reload or after an error is not acknowledged either.
  if (dishes.isLoading() || dishes.hasError() || !dishes.hasValue()) return;
  container.read(readyDishAckProvider.notifier()).acknowledge(*dishes.value());
}

}  // namespace cashier
