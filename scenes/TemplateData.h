#pragma once
// The looks of the game scene's object templates (templates.json): the
// coin with one colour per level (used in turn, each face carrying its
// level's number), the floating money pop-up, and the particle bursts by
// template name.
//
//     {"coin": {"diameter": 0.46, "faceDiameter": 0.5, "thickness": 0.07, "leanDegrees": 60, "levelColours": [{"r": 0.88, "g": 0.54, "b": 0.31}, ...]},
//      "moneyPopup": {"duration": 1.1, "fontSize": 64, "colour": {"r": 0.5, "g": 1, "b": 0.5}},
//      "particleBursts": {"MergeBurst": {"burstCount": 40, ...}, ...}}
#include <map>
#include <string>
#include <vector>

#include "platform/data/Data.h"
#include "platform/math/Math.h"

struct ColourData {
    float r = 1.0f;  // each 0..1, sRGB as authored
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    math::Vec4 vec() const { return {r, g, b, a}; }
};

inline const FieldList<ColourData>& FieldsOf(TypeTag<ColourData>) {
    static const FieldList<ColourData> fields{
        Required("r", &ColourData::r, InRange{0, 1}),
        Required("g", &ColourData::g, InRange{0, 1}),
        Required("b", &ColourData::b, InRange{0, 1}),
        Optional("a", &ColourData::a, InRange{0, 1}),
    };
    return fields;
}

// `diameter` sizes the coin's collider; the mesh is only a look, so its face
// may be larger than the collider and a coin in a slot leans back.
struct CoinTemplateData {
    float diameter = 0.46f;      // of the collider, world units
    float faceDiameter = 0.46f;  // of the mesh
    float thickness = 0.1f;      // of the mesh
    float leanDegrees = 0.0f;    // a coin settled in a slot leans back towards the hub by this much
    std::vector<ColourData> levelColours;  // level L uses entry (L - 1) mod count
};

inline const FieldList<CoinTemplateData>& FieldsOf(TypeTag<CoinTemplateData>) {
    static const FieldList<CoinTemplateData> fields{
        Required("diameter", &CoinTemplateData::diameter, InRange{0.05, 5}),
        Required("faceDiameter", &CoinTemplateData::faceDiameter, InRange{0.05, 5}),
        Required("thickness", &CoinTemplateData::thickness, InRange{0.01, 1}),
        Required("leanDegrees", &CoinTemplateData::leanDegrees, InRange{0, 80}),
        Required("levelColours", &CoinTemplateData::levelColours),
    };
    return fields;
}

struct MoneyPopupTemplateData {
    float duration = 1.1f;   // seconds of one pop-up's life
    float fontSize = 64.0f;  // canvas units at full size
    ColourData colour;
};

inline const FieldList<MoneyPopupTemplateData>& FieldsOf(TypeTag<MoneyPopupTemplateData>) {
    static const FieldList<MoneyPopupTemplateData> fields{
        Required("duration", &MoneyPopupTemplateData::duration, InRange{0.05, 10}),
        Required("fontSize", &MoneyPopupTemplateData::fontSize, InRange{8, 400}),
        Required("colour", &MoneyPopupTemplateData::colour),
    };
    return fields;
}

// One particle system template; the fields mean what the engine's
// ParticleSystem fields of the same names mean.
struct ParticleBurstData {
    std::int32_t burstCount = 20;
    float emissionRate = 0.0f;
    float duration = 1.0f;
    bool looping = false;
    float lifetimeMin = 0.5f;
    float lifetimeMax = 1.0f;
    float speedMin = 2.0f;
    float speedMax = 4.0f;
    float coneAngle = 35.0f;
    float spawnRadius = 0.0f;
    float gravity = 6.0f;  // downwards, world units per second squared
    float sizeStart = 0.25f;
    float sizeEnd = 0.0f;
    ColourData startColour;
    ColourData endColour{1.0f, 1.0f, 1.0f, 0.0f};
    bool sparkle = true;    // a four-pointed star; otherwise a soft dot
    bool additive = true;
};

inline const FieldList<ParticleBurstData>& FieldsOf(TypeTag<ParticleBurstData>) {
    static const FieldList<ParticleBurstData> fields{
        Required("burstCount", &ParticleBurstData::burstCount, InRange{0, 512}),
        Optional("emissionRate", &ParticleBurstData::emissionRate, InRange{0, 1000}),
        Optional("duration", &ParticleBurstData::duration, InRange{0.01, 60}),
        Optional("looping", &ParticleBurstData::looping),
        Required("lifetimeMin", &ParticleBurstData::lifetimeMin, InRange{0.01, 30}),
        Required("lifetimeMax", &ParticleBurstData::lifetimeMax, InRange{0.01, 30}),
        Required("speedMin", &ParticleBurstData::speedMin, InRange{0, 100}),
        Required("speedMax", &ParticleBurstData::speedMax, InRange{0, 100}),
        Optional("coneAngle", &ParticleBurstData::coneAngle, InRange{0, 180}),
        Optional("spawnRadius", &ParticleBurstData::spawnRadius, InRange{0, 20}),
        Optional("gravity", &ParticleBurstData::gravity, InRange{-100, 100}),
        Required("sizeStart", &ParticleBurstData::sizeStart, InRange{0, 10}),
        Required("sizeEnd", &ParticleBurstData::sizeEnd, InRange{0, 10}),
        Required("startColour", &ParticleBurstData::startColour),
        Required("endColour", &ParticleBurstData::endColour),
        Optional("sparkle", &ParticleBurstData::sparkle),
        Optional("additive", &ParticleBurstData::additive),
    };
    return fields;
}

struct TemplateLibraryData {
    CoinTemplateData coin;
    MoneyPopupTemplateData moneyPopup;
    std::map<std::string, ParticleBurstData> particleBursts;  // by template name
};

inline const FieldList<TemplateLibraryData>& FieldsOf(TypeTag<TemplateLibraryData>) {
    static const FieldList<TemplateLibraryData> fields{
        Required("coin", &TemplateLibraryData::coin),
        Required("moneyPopup", &TemplateLibraryData::moneyPopup),
        Required("particleBursts", &TemplateLibraryData::particleBursts, Declares{"template"}),
    };
    return fields;
}
