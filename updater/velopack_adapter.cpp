/*
 * Maps the port's two operations onto UpdateFramework, filling in the default channel when the
 * caller names none. Checking asks for the release first and downloads only if there is one.
 */
#include "updater/velopack_adapter.h"

#include <utility>

namespace updater {
namespace {

QString channelOf(const UpdateChannelOptions& options) {
  return options.channel.value_or(QLatin1String(UpdateFramework::kDefaultChannel));
}

}  // namespace

VelopackAdapter::VelopackAdapter(std::shared_ptr<UpdateFramework> framework)
    : m_framework(std::move(framework)) {}

QCoro::Task<std::optional<QString>> VelopackAdapter::checkAndDownload(
    UpdateChannelOptions options) {
  // The local shared pointer keeps the framework alive across the awaits, even if this adapter is
  // destroyed meanwhile.
  const auto framework = m_framework;
  const QString channel = channelOf(options);
  const std::optional<UpdateInfo> info =
      co_await framework->latestUpdateInfo(channel, options.allowDowngrade);
  if (!info) co_return std::nullopt;
  co_await framework->checkAndDownload(channel, options.allowDowngrade, {});
  co_return QString(info->version);
}

QCoro::Task<> VelopackAdapter::applyAndRestart(UpdateChannelOptions options) {
  const auto framework = m_framework;
  co_await framework->updateAndRestart(options.allowDowngrade, channelOf(options));
}

}  // namespace updater
