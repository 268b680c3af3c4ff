#pragma once
// Marks the slot the merge button would merge: the board's mergeable slot.
// Each frame it looks at the board's choice; the mark moves to a newly
// chosen slot (at `placement` in that slot's space) and is hidden while no
// slot can merge, also while the chosen slot runs its merge. Only a look: it
// moves no physics and draws nothing from the shared random generator.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

class BoardManager;
class EntryPoint;
class Object;

class MergeMark : public Component {
public:
    // Scene references and look.
    const BoardManager* boardManager = nullptr;
    Object* mark = nullptr;           // a glow, hidden at creation
    math::Vec3 placement{0.0f};       // the mark's local position in the marked slot
    float pulseScale = 1.0f;          // the mark swells to this scale and back, for ever
    float pulseSeconds = 0.5f;        // one swell, in game seconds

    // The slot marked now, or null.
    const EntryPoint* markedSlot() const { return _marked; }

    void DeclareRequiredReferences(RequiredReferences& references) const override;
    void OnCreate() override;
    void OnFrame() override;

private:
    const EntryPoint* _marked = nullptr;
};
