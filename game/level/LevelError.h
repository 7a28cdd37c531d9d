/*
 * Carries a loading problem both as one readable message and as separate parts. The constructor
 * builds the message through Describe, and the accessors return the parts unchanged.
 */
#pragma once
// A layout or table that cannot be played, naming the layout and the cell.
#include <optional>
#include <stdexcept>
#include <string>

#include "game/level/Coord.h"

namespace rf {

class LevelError : public std::runtime_error {
public:
    LevelError(int layoutIndex, std::optional<Coord> cell, const std::string& problem)
        : std::runtime_error(Describe(layoutIndex, cell, problem)),
          m_layoutIndex(layoutIndex),
          m_cell(cell),
          m_problem(problem) {}

    int LayoutIndex() const { return m_layoutIndex; }  // -1 when not known
    const std::optional<Coord>& Cell() const { return m_cell; }
    const std::string& Problem() const { return m_problem; }

    // Static because it runs for the base class, before the members exist. A negative index or an
    // absent cell is left out; with index 3 and no cell the text is "layout 3: " and the problem.
    static std::string Describe(int layoutIndex, const std::optional<Coord>& cell, const std::string& problem) {
        std::string s;
        if (layoutIndex >= 0) s += "layout " + std::to_string(layoutIndex);
        if (cell) s += (s.empty() ? "cell " : ", cell ") + cell->ToString();
        return s.empty() ? problem : s + ": " + problem;
    }

private:
    int m_layoutIndex;
    std::optional<Coord> m_cell;
    std::string m_problem;
};

}  // namespace rf
