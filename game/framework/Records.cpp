/*
 * Parses a range text by cutting it at the dashes and converting the pieces strictly.
 */
#include "game/framework/Records.h"

#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace rf {
namespace {

// strtof skips leading blanks and the loop skips trailing ones, so "1.5 - 3" parses, while
// leftover characters throw.
float ParseFloat(const std::string& piece, const std::string& text) {
    const char* begin = piece.c_str();
    char* end = nullptr;
    float v = std::strtof(begin, &end);
    while (end && (*end == ' ' || *end == '\t')) ++end;
    if (piece.empty() || end == begin || *end != '\0')
        throw std::invalid_argument("FloatRange: '" + text + "' is not two numbers joined by '-'");
    return v;
}

}  // namespace

FloatRange FloatRange::Parse(const std::string& text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    // A sign counts as a separator too: "-1-2" starts with an empty piece and is rejected.
    for (size_t dash; (dash = text.find('-', start)) != std::string::npos; start = dash + 1)
        pieces.push_back(text.substr(start, dash - start));
    pieces.push_back(text.substr(start));
    if (pieces.size() < 2)
        throw std::invalid_argument("FloatRange: '" + text + "' is not two numbers joined by '-'");
    return FloatRange{ParseFloat(pieces[0], text), ParseFloat(pieces[1], text)};
}

}  // namespace rf
