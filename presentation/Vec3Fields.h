#pragma once
// A 3-vector in designer data: {"x": 2.5, "y": 4, "z": -8}; a left-out
// component keeps the value of the field's default.
#include "platform/data/Data.h"
#include "platform/math/Math.h"

inline const FieldList<math::Vec3>& FieldsOf(TypeTag<math::Vec3>) {
    static const FieldList<math::Vec3> fields{
        Optional("x", &math::Vec3::x),
        Optional("y", &math::Vec3::y),
        Optional("z", &math::Vec3::z),
    };
    return fields;
}
