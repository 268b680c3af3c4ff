#pragma once
// Switches the income fields on, in list order: as many as the stored income
// level at start (never more than there are), and one more at each income
// upgrade. Every field starts inactive in the scene.
#include <cstdint>
#include <vector>

#include "core/Hook.h"
#include "platform/scene/Component.h"

class IncomeField;

class IncomeManager : public Component {
public:
    std::vector<IncomeField*> incomeFields;  // scene references, in the order they are switched on

    // The fields an income level switches on: the level within 0..field count.
    std::int32_t FieldCountForLevel(std::int32_t incomeLevel) const;
    std::int32_t activeFieldCount() const { return _incomeFieldIndex; }

    void OnBeforeFirstFrame() override;

private:
    void AddIncomeField();

    std::int32_t _incomeFieldIndex = 0;
    HookSubscription _incomeSubscription;
};
