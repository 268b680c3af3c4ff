// Must not compile: a callback whose captures do not fit the in-place buffer.
// Built by CTest with the compiler alone; the test passes when the compiler
// refuses it with the buffer's message.
#include <array>

#include "platform/tween/InPlaceFunction.h"

int main() {
    std::array<char, 64> large{};
    InPlaceFunction<void()> callback([large] { (void)large; });
    callback();
}
