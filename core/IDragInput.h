#pragma once
// The drag notifications as the director listens to them (DragInputController).
#include "core/IDragListener.h"

class IDragInput {
public:
    // In order of registration; not owned: a listener removes itself before it goes.
    virtual void AddListener(IDragListener& listener) = 0;

protected:
    ~IDragInput() = default;
};
