#pragma once
// Told the wallet's new amount after each announced change (see
// CoinCountManager). The wallet does not own its listeners: a listener that
// goes before the wallet removes itself first.
#include <cstdint>

class ICoinCountListener {
public:
    virtual void CoinCountUpdated(std::int32_t updatedCoinCount) = 0;

protected:
    ~ICoinCountListener() = default;
};
