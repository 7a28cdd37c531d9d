/*
 * Simulates loading one ad: the result is drawn when the load starts and delivered after the
 * configured delay, unless the slot's token has expired by then.
 */
#include "sdk/ads/SandboxAdSlot.h"

namespace rf {

SandboxAdSlot::SandboxAdSlot(SandboxNetwork network, SandboxAdKind kind) : m_network(network), m_kind(kind) {}

void SandboxAdSlot::Load(std::function<void()> filled, std::function<void(const std::string& error)> failed) {
    if (Dead() || m_loading) return;
    const SandboxBehaviour& b = Behaviour();
    bool fills = AdSandbox::Draw(b.fillChance);
    m_loading = true;
    AdSandbox::Later(m_token, b.loadSeconds,
                     [this, fills, filled = std::move(filled), failed = std::move(failed)] {
                         // The flags are settled before the callback runs, so the callback can
                         // already query the slot or start another load.
                         m_loading = false;
                         if (fills) {
                             m_loaded = true;
                             if (filled) filled();
                         } else {
                             m_loaded = false;
                             if (failed) failed("No fill");
                         }
                     });
}

void SandboxAdSlot::Kill() {
    // Expires the weak copies held by pending work and makes Dead() true, so later loads are
    // refused.
    m_token.reset();
    m_loaded = m_loading = false;
}

}  // namespace rf
