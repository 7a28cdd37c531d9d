#pragma once
// The layouts in a compact binary form, levels/LevelDatas.bin, written beside the JSON that
// people edit: the game loads it without parsing half a megabyte of text. The JSON stays the
// authoring form; `railfill levels pack` (and every tool that saves a pack) writes the binary
// from it, and `railfill levels check` refuses a binary that says something else.
//
// Layout of the file (all numbers LEB128 varints, signed ones zigzagged; floats as their
// 32 bits, little endian):
//   "RFLD" version(=1) layoutCount
//   per layout: cols rows snakeLength cameraSize moveCount duration pieceCount form
//     form 0: per piece type dir x y
//     form 1: the pieces cover the rectangle row by row from the bottom left (the order the
//             generator and the JSON writer use), so only type and dir follow per piece
#include <string>
#include <string_view>

#include "game/level/LevelData.h"

namespace rf {

inline constexpr const char* kLevelDatasBinaryFile = "levels/LevelDatas.bin";

std::string EncodeLevelDatas(const LevelDatas& layouts);
// Throws JsonError naming `fileLabel` and the byte offset for a file that is cut short, not
// this format, or holds a number out of range. Reads back exactly what EncodeLevelDatas wrote.
LevelDatas DecodeLevelDatas(std::string_view bytes, const std::string& fileLabel);

LevelDatas LoadLevelDatasBinary(const std::string& path);
// Writes the file whole or leaves the old one (a temporary file renamed over it).
void SaveLevelDatasBinary(const std::string& path, const LevelDatas& layouts);

}  // namespace rf
