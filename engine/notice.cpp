/*
 * Keeps the notices in one process-wide list, in the order shown, with a counter that a view
 * compares with the value it last saw. Show and Withdraw move the counter only when the list
 * really changes.
 */
#include "engine/notice.h"

#include <algorithm>
#include <utility>

namespace rf {
namespace {

struct State {
    std::vector<std::pair<std::string, std::string>> lines;  // id, text
    uint64_t version = 0;
};

// Built on first use, so a call during another unit's static initialisation finds it ready.
State& Notices() {
    static State state;
    return state;
}

}  // namespace

void PlayerNotice::Show(const std::string& id, const std::string& text) {
    if (IsShown(id)) return;
    Notices().lines.emplace_back(id, text);
    ++Notices().version;
}

void PlayerNotice::Withdraw(const std::string& id) {
    auto& lines = Notices().lines;
    auto it = std::find_if(lines.begin(), lines.end(), [&](const auto& l) { return l.first == id; });
    if (it == lines.end()) return;
    lines.erase(it);
    ++Notices().version;
}

bool PlayerNotice::IsShown(const std::string& id) {
    const auto& lines = Notices().lines;
    return std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return l.first == id; });
}

std::vector<std::string> PlayerNotice::Lines() {
    std::vector<std::string> out;
    for (const auto& l : Notices().lines) out.push_back(l.second);
    return out;
}

uint64_t PlayerNotice::Version() { return Notices().version; }

void PlayerNotice::Reset() {
    Notices().lines.clear();
    // Counts on instead of returning to 0, so a version noted before the reset does not match
    // afterwards.
    ++Notices().version;
}

}  // namespace rf
