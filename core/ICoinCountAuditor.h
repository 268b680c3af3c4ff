#pragma once
// Told of every change of the wallet's amount with its source, before the
// listeners hear of it: `requested` is the signed change asked for, `before`
// and `after` the amounts around it (they differ from `requested` only where
// the amount stopped at an end of the 32-bit range). The wallet does not own
// its auditor.
#include <cstdint>

#include "core/MoneySource.h"

class ICoinCountAuditor {
public:
    virtual void CoinCountChanged(MoneySource source, std::int64_t requested, std::int32_t before,
                                  std::int32_t after) = 0;

protected:
    ~ICoinCountAuditor() = default;
};
