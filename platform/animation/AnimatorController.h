#pragma once
// A character animator's controller: designer data that an Animator runs.
// Each layer is a small state machine: it starts in its default state and
// moves along the first transition, from its current state or from any
// state, whose trigger is set. A state may name a float parameter as its
// blend (a walk-to-run mix, say). Layer 0 is the base layer; the weights of
// the others say how much they cover it.
//
//     {"controllers": {"Runner": {
//         "triggers": ["Run", "Win"], "floats": {"WalkRunRatio": 0},
//         "layers": [{"name": "Base", "defaultState": "Idle",
//                     "states": [{"name": "Idle"}, {"name": "Run", "blendParameter": "WalkRunRatio"}],
//                     "transitions": [{"from": "Idle", "trigger": "Run", "to": "Run"}]}]}}}
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Data.h"

struct AnimatorState {
    std::string name;
    std::string blendParameter;  // a float parameter, or empty
};

struct AnimatorTransition {
    std::string from;  // a state of the layer; empty: any state
    std::string trigger;
    std::string to;
};

struct AnimatorLayer {
    std::string name;
    float defaultWeight = 1.0f;  // 0..1; the base layer's is always 1
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // tried in this order
};

struct AnimatorController {
    std::vector<std::string> triggers;
    std::map<std::string, float> floats;  // float parameters with their default values
    std::vector<AnimatorLayer> layers;

    // Index of the named state in `layer`, or -1.
    int StateIndex(const AnimatorLayer& layer, std::string_view name) const;
};

const FieldList<AnimatorState>& FieldsOf(TypeTag<AnimatorState>);
const FieldList<AnimatorTransition>& FieldsOf(TypeTag<AnimatorTransition>);
const FieldList<AnimatorLayer>& FieldsOf(TypeTag<AnimatorLayer>);
const FieldList<AnimatorController>& FieldsOf(TypeTag<AnimatorController>);

// animator-controllers.json: the controllers by name.
struct AnimatorControllerLibrary {
    std::map<std::string, AnimatorController> controllers;
};

const FieldList<AnimatorControllerLibrary>& FieldsOf(TypeTag<AnimatorControllerLibrary>);

// Faults the field lists cannot see: no layer, a default state, transition
// end, trigger or blend parameter that the controller does not declare, or
// a name declared twice.
std::optional<DataError> CheckAnimatorControllers(const AnimatorControllerLibrary& library, std::string_view fileName);
