/*
 * Turns UTF-8 literals into QString and QStringList values, keeping the order of the list.
 */
#include "cashier/features/orders_overview/tests/qt_strings.h"

namespace cashier {

QString q(const char* text) {
  return QString::fromUtf8(text);
}

QStringList ql(std::initializer_list<const char*> texts) {
  QStringList out;
  for (const char* text : texts) out << q(text);
  return out;
}

}  // namespace cashier
