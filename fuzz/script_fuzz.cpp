// The runner's script parser, as a file and as a --do text.
#include "apps/railfill/PlayScript.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text = rf::fuzz::Text(data, size);
    for (const rf::play::Script& s : {rf::play::ParseScriptText(text), rf::play::ParseInlineScript(text)}) {
        // Every command taken has a verb; a stopped parse says where.
        for (const auto& c : s.commands)
            if (c.text.empty() || c.line < 1) __builtin_trap();
        if (s.error && s.error->line < 1) __builtin_trap();
    }
    return 0;
}
