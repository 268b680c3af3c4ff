#pragma once
// The painted line at a level's end, which can fade out.
#include "platform/scene/Component.h"

class MeshRenderer;

class FinishLine : public Component {
public:
    MeshRenderer* finishLineSpriteRenderer = nullptr;  // the painted line, set by its template

    // Becomes the scene director's finish line, when there is a director.
    void OnBeforeFirstFrame() override;

    // Fades the line's alpha to 0 over 0.5 seconds (game time). A line
    // without its renderer logs one line and does nothing.
    void FadeOutFinishLine();

private:
    float Alpha() const;
    void SetAlpha(float alpha);
};
