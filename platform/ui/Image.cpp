#include "platform/ui/Image.h"

#include "platform/ui/UnitInterval.h"

void Image::SetFillAmount(float amount) { _fillAmount = UnitInterval(amount); }
