#pragma once
// The marker of a one-way piece: one arrow model per direction, exactly one shown.
#include <vector>

#include "engine/engine.h"

namespace rf {

class Arrow : public Component {
public:
    Ref<SceneObject> arrowContainer;
    std::vector<Ref<SceneObject>> arrows;  // indexed by Direction value: Top, Right, Bottom, Left
    Ref<SceneObject> fx;                   // shown when the train first passes
    // The markers raised over a car's roof, shown while a part of the train stands on the cell
    // (the car would hide the arrow) and blinking when the arrow refuses a swipe.
    std::vector<Ref<SceneObject>> raised;
    int direction = 0;

    static constexpr float kFlashSeconds = 0.9f;
    static constexpr float kFlashPeriod = 0.15f;

    void Setup(int dir);
    void PlayFx();
    bool FxPlayed() const { return m_fxPlayed; }
    // A swipe the arrow refused: the raised marker blinks for a moment.
    void Flash();
    bool Flashing() const { return m_flashLeft > 0; }
    // Whether a part of the train stands on the arrow's cell (set by the train after each move).
    void SetCovered(bool covered);
    bool Covered() const { return m_covered; }
    bool RaisedShown() const;

    void Update() override;

private:
    void ShowRaised(bool shown);

    bool m_fxPlayed = false;
    bool m_covered = false;
    float m_flashLeft = 0;
};

}  // namespace rf
