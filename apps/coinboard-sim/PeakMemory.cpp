#include "apps/coinboard-sim/PeakMemory.h"

#include <fstream>
#include <string>

std::int64_t PeakResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == "VmHWM:") {
            std::int64_t kb = 0;
            status >> kb;
            return kb;
        }
    }
    return 0;
}
