// The WAV reader behind every sound.
#include <stdexcept>

#include "engine/audio/audio.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        auto clip = rf::AudioClip::DecodeWav(rf::fuzz::Text(data, size), "sound.wav", "sound");
        // A decode either throws runtime_error, which counts as a proper refusal, or must return a
        // clip with at least one channel.
        if (!clip || clip->channels < 1) __builtin_trap();
    } catch (const std::runtime_error&) {
    }
    return 0;
}
