#pragma once
// A state-machine animation player: named states (each a clip) on layers;
// Play switches a layer to a state at a normalised time. A state that ends
// moves on to its next state when it has one, else holds its last pose.
// Disabling the component (SetEnabled(false)) freezes it.
//
//   animator->AddState("On", onClip);  animator->AddState("Off", offClip);
//   animator->Play("Off", 0, 1);       // jump to the end of "Off"
#include <limits>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/scene.h"

namespace rf {

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0;  // loops add whole numbers
    float length = 0;
    float speed = 1;
    bool loop = false;
    bool IsName(const std::string& n) const { return name == n; }
};

class Animator : public Component {
public:
    float speed = 1;

    // The first state added to a layer is the one it enters at start.
    void AddState(std::string name, AnimationClipPtr clip, int layer = 0, std::string nextState = "");
    bool HasState(const std::string& name, int layer = -1) const;
    int layerCount() const { return static_cast<int>(m_layers.size()); }
    void SetStateSpeed(const std::string& name, float speed);

    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
    // layer -1: the first layer with that state. normalizedTime kKeepTime: a
    // state already playing goes on, another starts at 0. The pose is applied
    // at once when the animator is enabled.
    void Play(const std::string& stateName, int layer = -1, float normalizedTime = kKeepTime);

    std::string GetCurrentStateName(int layer = 0) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    float normalizedTime(int layer = 0) const { return GetCurrentAnimatorStateInfo(layer).normalizedTime; }

    void Start() override;
    void Update() override;

private:
    struct State {
        std::string name;
        AnimationClipPtr clip;
        float speed = 1;
        std::string next;
    };
    struct Layer {
        std::vector<State> states;
        int current = -1;
        detail::ClipCursor cursor;
    };
    int FindState(const Layer& l, const std::string& name) const;
    void Enter(Layer& l, int state, float normalizedTime);
    void SampleLayer(Layer& l);

    std::vector<Layer> m_layers;
    int m_generation = 0;
};

}  // namespace rf
