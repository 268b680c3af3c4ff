/*
 * Runs a controller's layers as state machines over a flat list of parameters and a list of layer
 * states parallel to the controller's layers. SetController builds both lists and Rebind fills
 * them; afterwards callers mark triggers, and OnFrame turns the marks into state changes through
 * TakeTransition and Enter. _layers has entries only while a controller is set, so code that has
 * checked an index against layerCount may use _controller without a null test.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <utility>

#include "platform/animation/AnimatorController.h"
#include "platform/engine/Engine.h"
#include "platform/services/Log.h"

std::int32_t Animator::StringToHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        // The cast keeps bytes of 0x80 and above from being sign-extended where char is signed,
        // which would change the key between platforms. The unsigned product wraps modulo 2^32; an
        // empty name returns the starting value, -2128831035 as a signed number.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

void Animator::SetController(const AnimatorController* controller) {
    _controller = controller;
    _parameters.clear();
    _layers.clear();
    // Cleared before Rebind, so the default states it enters are the first records for the new
    // controller.
    _played.clear();
    if (_controller != nullptr) {
        for (const std::string& trigger : _controller->triggers)
            _parameters.push_back({StringToHash(trigger), true, 0.0f, 0.0f});
        for (const auto& [name, value] : _controller->floats)
            _parameters.push_back({StringToHash(name), false, value, value});
        _layers.resize(_controller->layers.size());
    }
    Rebind();
}

void Animator::Rebind() {
    for (Parameter& parameter : _parameters) parameter.value = parameter.defaultValue;
    for (int i = 0; i < layerCount(); ++i) {
        const AnimatorLayer& layer = _controller->layers[static_cast<std::size_t>(i)];
        _layers[static_cast<std::size_t>(i)].weight = i == 0 ? 1.0f : layer.defaultWeight;
        // An unknown default state name gives a negative index, which becomes state 0, so each
        // layer must have at least one state. Enter also records the state, so Rebind adds one
        // entry per layer to what _played already holds.
        Enter(i, std::max(0, _controller->StateIndex(layer, layer.defaultState)));
    }
}

void Animator::SetTrigger(std::int32_t key) {
    if (Parameter* trigger = Find(key, true)) trigger->value = 1.0f;
}

void Animator::ResetTrigger(std::int32_t key) {
    if (Parameter* trigger = Find(key, true)) trigger->value = 0.0f;
}

bool Animator::IsTriggerSet(std::int32_t key) const {
    const Parameter* trigger = Find(key, true);
    return trigger != nullptr && trigger->value != 0.0f;
}

void Animator::SetFloat(std::int32_t key, float value) {
    if (Parameter* parameter = Find(key, false)) parameter->value = value;
}

float Animator::GetFloat(std::int32_t key) const {
    const Parameter* parameter = Find(key, false);
    return parameter != nullptr ? parameter->value : 0.0f;
}

std::int32_t Animator::GetLayerIndex(std::string_view name) const {
    for (int i = 0; i < layerCount(); ++i)
        if (_controller->layers[static_cast<std::size_t>(i)].name == name) return i;
    return -1;
}

void Animator::SetLayerWeight(std::int32_t layer, float weight) {
    if (!IsLayer(layer)) return;
    if (layer == 0) return;  // the base layer always covers everything
    _layers[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::GetLayerWeight(std::int32_t layer) const {
    return IsLayer(layer) ? _layers[static_cast<std::size_t>(layer)].weight : 0.0f;
}

std::string_view Animator::CurrentStateName(std::int32_t layer) const {
    // Tested here instead of through IsLayer, so a bad index gives an empty name without a log
    // line.
    if (layer < 0 || layer >= layerCount()) return {};
    const auto index = static_cast<std::size_t>(layer);
    return _controller->layers[index].states[static_cast<std::size_t>(_layers[index].state)].name;
}

float Animator::CurrentBlend(std::int32_t layer) const {
    if (layer < 0 || layer >= layerCount()) return 0.0f;
    const auto index = static_cast<std::size_t>(layer);
    const AnimatorState& state = _controller->layers[index].states[static_cast<std::size_t>(_layers[index].state)];
    if (state.blendParameter.empty()) return 0.0f;
    const Parameter* parameter = Find(StringToHash(state.blendParameter), false);
    return parameter != nullptr ? parameter->value : 0.0f;
}

void Animator::OnFrame() {
    std::vector<std::int32_t> taken;
    for (int layer = 0; layer < layerCount(); ++layer) TakeTransition(layer, taken);
    // Cleared only after all layers have run, so one trigger can move several layers in the same
    // frame. A key taken by two layers is simply reset twice.
    for (std::int32_t key : taken) ResetTrigger(key);
}

// The first transition of the layer, in the controller's order, from the
// current state or any state, whose trigger is marked.
bool Animator::TakeTransition(int layer, std::vector<std::int32_t>& taken) {
    const AnimatorLayer& data = _controller->layers[static_cast<std::size_t>(layer)];
    const std::string& current =
        data.states[static_cast<std::size_t>(_layers[static_cast<std::size_t>(layer)].state)].name;
    for (const AnimatorTransition& transition : data.transitions) {
        if (!transition.from.empty() && transition.from != current) continue;
        const std::int32_t key = StringToHash(transition.trigger);
        const int to = _controller->StateIndex(data, transition.to);
        // A transition to an unknown state is passed over without using up its trigger. The target
        // is not compared with the current state, so an any-state transition can re-enter it and
        // add another record.
        if (to < 0 || !IsTriggerSet(key)) continue;
        taken.push_back(key);
        Enter(layer, to);
        return true;
    }
    return false;
}

void Animator::Enter(int layer, int state) {
    _layers[static_cast<std::size_t>(layer)].state = state;
    _played.push_back(
        {layer, _controller->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)].name});
}

Animator::Parameter* Animator::Find(std::int32_t key, bool trigger) {
    // Casting const away is sound because this overload runs only on a non-const animator.
    return const_cast<Parameter*>(std::as_const(*this).Find(key, trigger));
}

const Animator::Parameter* Animator::Find(std::int32_t key, bool trigger) const {
    // Key and kind must both match, so a trigger and a float of the same name are separate
    // parameters, and SetFloat cannot mark a trigger.
    for (const Parameter& parameter : _parameters)
        if (parameter.key == key && parameter.isTrigger == trigger) return &parameter;
    engine().log().Write(std::string("animation: no ") + (trigger ? "trigger" : "float") + " parameter with key " +
                         std::to_string(key) + " on '" + object().name() + "'");
    return nullptr;
}

bool Animator::IsLayer(std::int32_t layer) const {
    if (layer >= 0 && layer < layerCount()) return true;
    engine().log().Write("animation: no layer " + std::to_string(layer) + " on '" + object().name() + "'");
    return false;
}
