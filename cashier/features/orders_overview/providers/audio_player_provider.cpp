/*
 * Binds the player factory to the Qt implementation; the caller owns the player that a call of the
 * factory returns.
 */
#include "cashier/features/orders_overview/providers/audio_player_provider.h"

#include "cashier/features/orders_overview/data/qt_audio_player.h"

namespace cashier {

const Provider<AudioPlayerFactory> audioPlayerFactoryProvider(
    "audioPlayerFactoryProvider", [](Ref&) -> AudioPlayerFactory {
      return []() -> std::unique_ptr<AudioPlayer> { return makeQtAudioPlayer(); };
    });

}  // namespace cashier
