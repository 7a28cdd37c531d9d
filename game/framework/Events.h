#pragma once
// The game's declared event classes.
#include <string>

#include "game/framework/IEvent.h"

namespace rf {

// Declared under the text "EventName.Test" itself.
class TestEvent : public AEvent<> {
public:
    void Run() override;
};

class StartGameSoloEvent : public AEvent<> {
public:
    void Run() override {}
};

class StartGameVersusEvent : public AEvent<> {
public:
    void Run() override {}
};

class GotoShopEvent : public AEvent<> {
public:
    void Run() override {}
};

class ShowRankEvent : public AEvent<> {
public:
    void Run() override {}
};

// Opens the store's page of this application.
class RateEvent : public AEvent<> {
public:
    void Run() override;
    // The build's store page address with the application id appended.
    static std::string StorePageUrl();
};

}  // namespace rf
