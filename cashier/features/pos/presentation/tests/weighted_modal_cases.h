/*
 * Builds the dialog's inputs with plain functions that share no state, so a test names the values
 * it checks and the rest stays fixed.
 */
#pragma once

// What the weighing dialog's tests share: a weighed product, a state of the
// scale and the texts of a table.
#include "core/models/product.h"

#include <cstdint>
#include <initializer_list>
#include <optional>

#include <QString>
#include <QStringList>

#include "cashier/features/scale/domain/scale_state.h"
#include "core/utils/date_time.h"

namespace cashier::weighing_test {

inline QString q(const char* text) {
  return QString::fromUtf8(text);
}

inline QStringList texts(std::initializer_list<const char*> items) {
  QStringList out;
  for (const char* item : items) out << q(item);
  return out;
}

// Limits left out stay empty, and the dialog then uses its own: 0.1 kg and 1000 kg.
inline core::Product product(double perKg, std::optional<double> minKg = std::nullopt,
                             std::optional<double> maxKg = std::nullopt) {
  core::Product p;
  p.id = "p-kg";
  p.name = "Qazi";
  p.price = perKg;
  p.pricePerKg = perKg;
  p.minWeight = minKg;
  p.maxWeight = maxKg;
  p.productType = core::ProductType::weighted;
  p.isAvailable = true;
  p.createdAt = core::DateTime::utc(2025, 3, 1);
  p.updatedAt = p.createdAt;
  return p;
}

// Starts from the initial state, so fields not set here keep their starting values. An empty `at`
// stands for a scale that has never been read.
inline ScaleState reading(int64_t grams, std::optional<core::DateTime> at, bool connected = true) {
  ScaleState state = ScaleState::initial();
  state.connected = connected;
  state.grams = grams;
  state.lastReadingAt = at;
  return state;
}

}  // namespace cashier::weighing_test
