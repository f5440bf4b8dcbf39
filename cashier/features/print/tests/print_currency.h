#pragma once

#include <string>
#include <string_view>

#include "core/constants/app_constants.h"

namespace cashier {

/// The process's currency for one test, put back as it was afterwards.
class CurrencyScope {
 public:
  CurrencyScope(std::string_view code, bool show)
      : m_code(core::AppConstants::currencyCode()), m_show(core::AppConstants::showCurrency()) {
    core::AppConstants::setCurrencyCode(code);
    core::AppConstants::setShowCurrency(show);
  }
  ~CurrencyScope() {
    core::AppConstants::setCurrencyCode(m_code);
    core::AppConstants::setShowCurrency(m_show);
  }
  CurrencyScope(const CurrencyScope&) = delete;
  CurrencyScope& operator=(const CurrencyScope&) = delete;

 private:
  std::string m_code;
  bool m_show;
};

}  // namespace cashier
