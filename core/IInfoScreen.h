#pragma once
// The info screen as the director drives it (InfoUI).
class IInfoScreen {
public:
    // Shows the tap-to-speed hint.
    virtual void StartInfo() = 0;

protected:
    ~IInfoScreen() = default;
};
