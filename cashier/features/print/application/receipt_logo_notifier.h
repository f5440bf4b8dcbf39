#pragma once

#include <memory>
#include <optional>
#include <string>

#include <QCoro/QCoroTask>

#include "cashier/core/providers/notifier.h"
#include "cashier/core/providers/provider.h"
#include "core/records/record.h"

namespace cashier {

class ReceiptLogoRepository;

/// One logo of the receipts (the logo map {"width", "height", "bits"}, or
/// none), kept in its preference in the wire form. Seeded from there once, on
/// the turn after it is made, then refreshed. Only the server's answer that
/// it has no logo removes the logo; an answer with the "bitsBase64" applied
/// last changes and writes nothing.
class ReceiptLogoNotifier : public Notifier<core::SharedJsonObject> {
 public:
  using RepositoryProvider = Provider<std::shared_ptr<ReceiptLogoRepository>>;

  /// `repository` must live as long as the notifier (a provider is a global).
  ReceiptLogoNotifier(std::string cacheKey, const RepositoryProvider& repository);

  QCoro::Task<> refresh();

 protected:
  core::SharedJsonObject build() override;

 private:
  QCoro::Task<> seedThenRefresh();
  void seedFromCache();
  QCoro::Task<> store(core::SharedJsonObject logo);

  std::string m_cacheKey;
  const RepositoryProvider* m_repository;
  std::optional<std::string> m_bitsBase64;  // the text of the logo applied last
  bool m_started = false;
  bool m_refreshed = false;  // a seed never overwrites what a refresh set
};

}  // namespace cashier
