/*
 * Records each text before passing it to the installed handler, so Last holds it even when there
 * is none and Text returns false; Reset keeps the handler.
 */
#include "engine/share.h"

namespace rf {

namespace {
struct ShareState {
    std::function<bool(const std::string&)> handler;
    std::string last;
};
ShareState& State() {
    static ShareState s;
    return s;
}
}  // namespace

void Share::SetHandler(std::function<bool(const std::string&)> handler) { State().handler = std::move(handler); }

bool Share::Text(const std::string& text) {
    State().last = text;
    return State().handler ? State().handler(text) : false;
}

const std::string& Share::Last() { return State().last; }

void Share::Reset() { State().last.clear(); }

}  // namespace rf
