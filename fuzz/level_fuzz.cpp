// The level loader and the train rules: a layouts document, then after a NUL byte one swipe per
// byte. Any layout that loads must keep the train whole through every move. An input that starts
// with RFLD is the whole of a compact layouts file instead (no swipes), and what it decodes to
// must encode and decode to the same layouts again.
#include <cstring>

#include "engine/json.h"
#include "fuzz/fuzz_input.h"
#include "game/level/LevelError.h"
#include "game/level/LevelPack.h"
#include "game/level/LevelPackCodec.h"
#include "game/level/rules/Board.h"
#include "game/level/rules/Train.h"

using namespace rf;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    if (size >= 4 && std::memcmp(data, "RFLD", 4) == 0) {
        try {
            LevelDatas once = DecodeLevelDatas(fuzz::Text(data, size), "LevelDatas.bin");
            LevelDatas twice = DecodeLevelDatas(EncodeLevelDatas(once), "again");
            if (LevelDatasToText(once) != LevelDatasToText(twice)) __builtin_trap();
        } catch (const JsonError&) {
        }
        return 0;
    }
    const uint8_t* nul = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    size_t docSize = nul ? static_cast<size_t>(nul - data) : size;
    LevelDatas layouts;
    try {
        layouts = ParseLevelDatas(ParseJson(fuzz::Text(data, docSize), "LevelDatas.json"), "LevelDatas.json");
    } catch (const JsonError&) {
        return 0;
    }
    const uint8_t* moves = nul ? nul + 1 : data + size;
    for (size_t i = 0; i < layouts.Datas.size() && i < 4; ++i) {
        try {
            Board board = Board::Build(layouts.Datas[i], static_cast<int>(i));
            if (!board.Entry() && !board.IsLongCat()) continue;
            TrainState st = SetupTrain(board).State;
            const int start = st.Length;
            for (const uint8_t* m = moves; m < data + size && m < moves + 256; ++m) {
                ApplySwipe(board, st, static_cast<Direction>(*m % 4));
                if (st.Length != start + st.EatenCount) __builtin_trap();
                if (st.Path.size() < static_cast<size_t>(st.Length)) __builtin_trap();
            }
        } catch (const LevelError&) {
        }
    }
    return 0;
}
