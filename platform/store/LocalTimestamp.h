#pragma once
// The local time as "YYYYMMDD-HHMMSS", the stamp a damaged store is set
// aside under.
#include <string>

std::string LocalTimestamp();
