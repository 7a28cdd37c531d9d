#pragma once
// The load state of one stand-in ad object (or named placement): a load takes
// the sandbox's latency and then fills or fails; showing uses the ad up.
#include <functional>
#include <memory>
#include <string>

#include "sdk/ads/AdSandbox.h"

namespace rf {

class SandboxAdSlot {
public:
    SandboxAdSlot(SandboxNetwork network, SandboxAdKind kind);
    SandboxAdSlot(const SandboxAdSlot&) = delete;
    SandboxAdSlot& operator=(const SandboxAdSlot&) = delete;

    SandboxNetwork Network() const { return m_network; }
    SandboxAdKind Kind() const { return m_kind; }
    const SandboxBehaviour& Behaviour() const { return AdSandbox::Behaviour(m_network, m_kind); }

    bool Loaded() const { return m_loaded; }
    bool Loading() const { return m_loading; }
    // Starts a load unless one is under way; one of the two results follows later.
    void Load(std::function<void()> filled, std::function<void(const std::string& error)> failed);
    // A shown ad is used up until the next load.
    void Consume() { m_loaded = false; }
    // Gone for good: nothing pending is reported any more.
    void Kill();
    bool Dead() const { return !m_token; }

    // Expires when the slot is killed or destroyed; guards every later event.
    std::weak_ptr<void> Token() const { return m_token; }

private:
    SandboxNetwork m_network;
    SandboxAdKind m_kind;
    bool m_loaded = false;
    bool m_loading = false;
    std::shared_ptr<int> m_token = std::make_shared<int>(0);
};

}  // namespace rf
