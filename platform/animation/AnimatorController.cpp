/*
 * Maps the animator types to their JSON fields and checks the names that refer to one another
 * inside a controller. CheckAnimatorControllers works on a filled library: CheckController handles
 * parameters and layers, and CheckLayer handles the references within one layer. Checking stops at
 * the first fault. Its message comes back as the return value, while its place comes back in `at`,
 * a path that each caller prefixes with its own part.
 */
#include "platform/animation/AnimatorController.h"

#include <algorithm>
#include <set>

// Returns the first match. CheckLayer refuses duplicate state names, so in a checked layer that
// match is the only one. Test for -1 before using the result as an index.
int AnimatorController::StateIndex(const AnimatorLayer& layer, std::string_view name) const {
    for (std::size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == name) return static_cast<int>(i);
    return -1;
}

const FieldList<AnimatorState>& FieldsOf(TypeTag<AnimatorState>) {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const FieldList<AnimatorState> fields{
        Required("name", &AnimatorState::name),
        Optional("blendParameter", &AnimatorState::blendParameter),
    };
    return fields;
}

const FieldList<AnimatorTransition>& FieldsOf(TypeTag<AnimatorTransition>) {
    // `from` is optional because an empty one is valid: it stands for any state, and CheckLayer
    // lets it pass.
    static const FieldList<AnimatorTransition> fields{
        Optional("from", &AnimatorTransition::from),
        Required("trigger", &AnimatorTransition::trigger),
        Required("to", &AnimatorTransition::to),
    };
    return fields;
}

const FieldList<AnimatorLayer>& FieldsOf(TypeTag<AnimatorLayer>) {
    // An empty `states` list needs no rule here: CheckLayer then finds that the default state is
    // not a state.
    static const FieldList<AnimatorLayer> fields{
        Required("name", &AnimatorLayer::name),
        Optional("defaultWeight", &AnimatorLayer::defaultWeight, InRange{0, 1}),
        Required("defaultState", &AnimatorLayer::defaultState),
        Required("states", &AnimatorLayer::states),
        Optional("transitions", &AnimatorLayer::transitions),
    };
    return fields;
}

const FieldList<AnimatorController>& FieldsOf(TypeTag<AnimatorController>) {
    static const FieldList<AnimatorController> fields{
        Optional("triggers", &AnimatorController::triggers),
        Optional("floats", &AnimatorController::floats),
        Required("layers", &AnimatorController::layers),
    };
    return fields;
}

const FieldList<AnimatorControllerLibrary>& FieldsOf(TypeTag<AnimatorControllerLibrary>) {
    static const FieldList<AnimatorControllerLibrary> fields{
        Required("controllers", &AnimatorControllerLibrary::controllers, Declares{"animator-controllers"}),
    };
    return fields;
}

namespace {

// On success `at` still holds the last place looked at, so read it only together with a returned
// message.
std::optional<std::string> CheckLayer(const AnimatorController& controller, const AnimatorLayer& layer,
                                      std::string& at) {
    // Holds views into the layer's own strings, which outlive this call. The set must be complete
    // before the default state and the transitions are looked up in it.
    std::set<std::string_view> states;
    for (std::size_t i = 0; i < layer.states.size(); ++i) {
        const AnimatorState& state = layer.states[i];
        at = "/states/" + std::to_string(i);
        if (!states.insert(state.name).second) return "state \"" + state.name + "\" is listed twice";
        if (!state.blendParameter.empty() && !controller.floats.contains(state.blendParameter))
            return "blend parameter \"" + state.blendParameter + "\" is not one of the controller's floats";
    }
    at = "/defaultState";
    if (!states.contains(layer.defaultState)) return "default state \"" + layer.defaultState + "\" is not a state";
    for (std::size_t i = 0; i < layer.transitions.size(); ++i) {
        const AnimatorTransition& transition = layer.transitions[i];
        at = "/transitions/" + std::to_string(i);
        if (!transition.from.empty() && !states.contains(transition.from))
            return "\"from\" state \"" + transition.from + "\" is not a state";
        if (!states.contains(transition.to)) return "\"to\" state \"" + transition.to + "\" is not a state";
        const auto& triggers = controller.triggers;
        if (std::find(triggers.begin(), triggers.end(), transition.trigger) == triggers.end())
            return "trigger \"" + transition.trigger + "\" is not one of the controller's triggers";
    }
    return std::nullopt;
}

std::optional<std::string> CheckController(const AnimatorController& controller, std::string& at) {
    std::set<std::string_view> names;
    for (std::size_t i = 0; i < controller.triggers.size(); ++i) {
        at = "/triggers/" + std::to_string(i);
        // Triggers and floats share one set of names. Two floats cannot clash, being keys of a
        // map, so only the triggers need checking: ["Run", "Run"] faults at /triggers/1.
        if (controller.floats.contains(controller.triggers[i]) || !names.insert(controller.triggers[i]).second)
            return "parameter \"" + controller.triggers[i] + "\" is declared twice";
    }
    at = "/layers";
    if (controller.layers.empty()) return "a controller needs at least one layer";
    std::set<std::string_view> layers;
    for (std::size_t i = 0; i < controller.layers.size(); ++i) {
        const AnimatorLayer& layer = controller.layers[i];
        // Path inside the layer, filled by CheckLayer. A fault in the third state of the second
        // layer gives "/layers/1" + "/states/2".
        std::string within;
        if (!layers.insert(layer.name).second) {
            at = "/layers/" + std::to_string(i) + "/name";
            return "layer \"" + layer.name + "\" is listed twice";
        }
        if (auto fault = CheckLayer(controller, layer, within)) {
            at = "/layers/" + std::to_string(i) + within;
            return fault;
        }
    }
    return std::nullopt;
}

}  // namespace

// Goes through the controllers in name order and reports one fault at most. A bad default state in
// the first layer of "Runner" is placed at /controllers/Runner/layers/0/defaultState.
std::optional<DataError> CheckAnimatorControllers(const AnimatorControllerLibrary& library, std::string_view fileName) {
    for (const auto& [name, controller] : library.controllers) {
        std::string at;
        if (auto fault = CheckController(controller, at))
            return DataError{std::string(fileName), "/controllers/" + name + at, *fault};
    }
    return std::nullopt;
}
