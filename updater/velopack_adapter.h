#pragma once

#include <memory>

#include "updater/update_framework.h"
#include "updater/velopack_port.h"

namespace updater {

/// The port over the till's own update layer.
class VelopackAdapter final : public VelopackPort {
 public:
  explicit VelopackAdapter(std::shared_ptr<UpdateFramework> framework);

  QCoro::Task<std::optional<QString>> checkAndDownload(UpdateChannelOptions options) override;
  QCoro::Task<> applyAndRestart(UpdateChannelOptions options) override;

 private:
  std::shared_ptr<UpdateFramework> m_framework;
};

}  // namespace updater
