#pragma once
// What the screen manager asks of the home and in-game screens. The screens
// implement these beside UIScreen.
namespace rf {

class IGameScreenLink {
public:
    virtual ~IGameScreenLink() = default;
    virtual void SetLevel(int level) = 0;
    // A daily puzzle in play: the label reads DAILY and the date's day of the month.
    virtual void SetDaily(int dayOfMonth) = 0;
    virtual void SetScore(int score) = 0;
    virtual void SetProgresss(float progress, bool smooth) = 0;
};

class IMainScreenLink {
public:
    virtual ~IMainScreenLink() = default;
    virtual void SetNeedClickToStart(bool needClick) = 0;
};

}  // namespace rf
