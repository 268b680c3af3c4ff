#pragma once
// The start screen as the director and the screens that give way to it see
// it (StartUI).
class IStartScreen {
public:
    // Fades in over 0.1 real seconds.
    virtual void Show() = 0;
    // At once.
    virtual void Hide() = 0;
    // Up, or on its way in.
    virtual bool IsShown() const = 0;

protected:
    ~IStartScreen() = default;
};
