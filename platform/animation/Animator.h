#pragma once
// A character animator: runs an AnimatorController's layers as state
// machines. Parameters are reached by key, StringToHash(name), computed
// once by the caller. Setting a trigger marks it; at each frame step every
// layer takes the first transition from its state (or from any state) whose
// trigger is marked, and the triggers a transition took are cleared; the
// others stay marked until taken or until Rebind.
//
// Nothing is drawn: the animator records each state it enters, per layer,
// for tests and tools (played()). A call with a key the controller does not
// declare, or a layer index out of range, logs one "animation:" line and
// changes nothing.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"

struct AnimatorController;

// A state entered: by Rebind (the default states) or by a transition.
struct AnimatorPlay {
    int layer = 0;
    std::string state;
};

class Animator : public Component {
public:
    // A stable key for a parameter name (32-bit FNV-1a), the same on every platform.
    static std::int32_t StringToHash(std::string_view name);

    // Runs `controller` (borrowed; it must outlive this animator) from its
    // defaults. Null: the animator has no layers and no parameters.
    void SetController(const AnimatorController* controller);
    const AnimatorController* controller() const { return _controller; }

    // Back to the default state: every layer in its default state with its
    // default weight, floats at their defaults, no trigger marked.
    void Rebind();

    void SetTrigger(std::int32_t key);
    void ResetTrigger(std::int32_t key);
    bool IsTriggerSet(std::int32_t key) const;
    void SetFloat(std::int32_t key, float value);
    // 0 for a key the controller does not declare (logged).
    float GetFloat(std::int32_t key) const;

    int layerCount() const { return static_cast<int>(_layers.size()); }
    // Index of the named layer, or -1.
    std::int32_t GetLayerIndex(std::string_view name) const;
    // Clamped to 0..1; the base layer (index 0) keeps weight 1.
    void SetLayerWeight(std::int32_t layer, float weight);
    float GetLayerWeight(std::int32_t layer) const;
    // The layer's current state; empty for an index out of range. Valid
    // as long as the controller.
    std::string_view CurrentStateName(std::int32_t layer) const;
    // The current state's blend parameter value, 0 without one.
    float CurrentBlend(std::int32_t layer) const;

    // Every state entered since the controller was set, oldest first.
    // Valid until the next frame step or call that enters a state.
    std::span<const AnimatorPlay> played() const { return _played; }

    void OnFrame() override;

private:
    struct Parameter {
        std::int32_t key;
        bool isTrigger;
        float value;  // trigger: 1 while marked
        float defaultValue;
    };
    struct LayerState {
        int state;
        float weight;
    };

    Parameter* Find(std::int32_t key, bool trigger);
    const Parameter* Find(std::int32_t key, bool trigger) const;
    bool IsLayer(std::int32_t layer) const;
    bool TakeTransition(int layer, std::vector<std::int32_t>& taken);
    void Enter(int layer, int state);

    const AnimatorController* _controller = nullptr;
    std::vector<Parameter> _parameters;
    std::vector<LayerState> _layers;
    std::vector<AnimatorPlay> _played;
};
