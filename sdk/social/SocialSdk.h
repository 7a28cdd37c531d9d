#pragma once
// Stand-in for the social network's SDK: initialisation with an init-complete
// handler and a handler for when the SDK's own screens hide or show the game,
// app activations, and the application id from its settings (the account
// settings' "social.appId"). Initialisation finishes on a later frame; without an
// application id it finishes uninitialised, as the real service refuses to start.
#include <functional>
#include <string>

namespace rf {

class SocialSdk {
public:
    using InitHandler = std::function<void()>;
    using HideHandler = std::function<void(bool isGameShown)>;

    static bool IsInitialized();
    static void Init(InitHandler onInitComplete, HideHandler onHideGame);
    // Recorded in the analytics log as {"kind":"social","name":"activate_app"}.
    static void ActivateApp();
    static std::string AppId();

    // What the SDK was asked, for tests and the runner.
    static int InitCalls();
    static int Activations();
    // The SDK's own screen appearing (false) or going away (true): calls the hide handler.
    static void ShowOwnScreen(bool gameShown);
    // The next Init or ActivateApp throws with this message, as the real SDK may.
    static void FailNextCallWith(const std::string& message);
    static void Reset();
};

}  // namespace rf
