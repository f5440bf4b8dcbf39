#pragma once

class QObject;
class QValidator;

namespace ui_kit {

/// The input filter of a money field, for the branch currency at the moment of
/// the call: whole units (UZS) keep only the digits of what is typed or pasted;
/// hundredths take "," as "." and refuse any edit that is not digits with at
/// most two decimals. A field keeps its filter when the currency changes later.
[[nodiscard]] QValidator* moneyInputFormatter(QObject* parent = nullptr);

}  // namespace ui_kit
