#pragma once

#include "cashier/core/providers/provider.h"
#include "cashier/features/orders_overview/data/audio_player.h"

namespace cashier {

/// Makes the players of the chime and the spoken tickets: Qt Multimedia's in
/// the till; tests put in recording fakes.
extern const Provider<AudioPlayerFactory> audioPlayerFactoryProvider;

}  // namespace cashier
