// The ad sandbox configuration (--ads FILE).
#include "fuzz/fuzz_input.h"
#include "sdk/ads/AdSandbox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rf::fuzz::Quiet();
    rf::AdSandbox::LoadText(rf::fuzz::Text(data, size), "ads.json");
    return 0;
}
