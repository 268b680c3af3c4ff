#pragma once
// The shop panel as the director drives it (UpgradeUI).
class IShop {
public:
    // Fades the panel in over 0.1 real seconds.
    virtual void Show() = 0;
    // Enlarges the add-coin button's discount (see UpgradeButton::IncreaseCostDecrease).
    virtual void IncreaseAddCoinDiscount() = 0;

protected:
    ~IShop() = default;
};
