#pragma once
// Where the primary pointer is, as sampled at the start of this frame.
class UIHelper {
public:
    // Over a UI element that takes touches (inside panels that block them),
    // whether or not its control is interactable.
    static bool isPointerOverUIObject();
    // Strictly higher than an eighth of the screen height above the bottom edge.
    static bool isPointerOverTheBottom();
    // Strictly lower than half the screen height.
    static bool isPointerOnTheBottomHalf();
};
