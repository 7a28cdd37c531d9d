#pragma once
// Short lines the game shows the player over play when something outside the
// game goes wrong that the player should know of ("Progress is not being
// saved"). Each has an id: showing it again changes nothing, so a fault that
// repeats every frame is told once. A line is withdrawn when its fault ends.
#include <cstdint>
#include <string>
#include <vector>

namespace rf {

class PlayerNotice {
public:
    // Shows `text` under `id` unless a line with that id is already shown.
    static void Show(const std::string& id, const std::string& text);
    static void Withdraw(const std::string& id);
    static bool IsShown(const std::string& id);
    // The texts shown, oldest first.
    static std::vector<std::string> Lines();
    // Changes whenever a line comes or goes, so a view redraws only then.
    static uint64_t Version();
    static void Reset();
};

}  // namespace rf
