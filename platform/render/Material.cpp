/*
 * Splits a packed integer into float channels: 0xFF0080 gives 1, 0 and about 0.502.
 */
#include "platform/render/Material.h"

math::Vec4 HexColor(std::uint32_t rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xffu) / 255.0f, static_cast<float>((rgb >> 8) & 0xffu) / 255.0f,
            static_cast<float>(rgb & 0xffu) / 255.0f, alpha};
}
