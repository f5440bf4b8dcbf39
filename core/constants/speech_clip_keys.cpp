/*
 * Answers whether a text is a clip key by scanning the fixed key list.
 */
#include "core/constants/speech_clip_keys.h"

#include <algorithm>

namespace core {

bool isSpeechClipKey(std::string_view key) {
  return std::find(kSpeechClipKeys.begin(), kSpeechClipKeys.end(), key) != kSpeechClipKeys.end();
}

}  // namespace core
