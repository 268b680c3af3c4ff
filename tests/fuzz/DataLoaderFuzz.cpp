// Fuzzes the designer-data loader. Each input is loaded as every test record
// type as the text of a data file, and then used to build a JSON document for
// one record type out of that record's own keys and names, which gets past
// the parser to the field lists far more often. A load must end in a record
// or in one fault that names the file; nothing may crash, hang, leak or throw.
//
// Needs clang with libFuzzer (Debian clang-14 and libclang-rt-14-dev). From
// the top of the repository:
//
//     tests/fuzz/run [seconds]        # default 180, on one core
//
// It builds build/fuzz/data_loader_fuzz from this file and the loader's
// sources, copies the seeds in tests/fuzz/corpus to build/fuzz/corpus (new
// inputs go there, not into the tree) and fuzzes with data_loader.dict. A
// crash leaves its input in build/fuzz/; replay it with
// `build/fuzz/data_loader_fuzz FILE`, and add it to the seeds once fixed.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/platform/data/TestRecords.h"

namespace {

// Keys of the test records by where they are written, so that most built
// documents have the right shape down to some depth and go wrong below it.
struct Keys {
    std::string_view under;  // the key of the enclosing value, or the record of the document
    std::vector<std::string_view> keys;
};

const Keys kKeys[] = {
    {"TestSettings", {"title", "difficulty", "startMoney", "soundOn"}},
    {"TestUpgradeList", {"upgrades"}},
    {"TestThemeLibrary", {"themes"}},
    {"TestLevelPlanList", {"plans"}},
    {"upgrades", {"upgradeKey", "upgradeName", "maxLevel", "price", "costList"}},
    {"price", {"cost", "costIncrease", "beginnerLevels", "beginnerCostIncrease"}},
    {"themes", {"Forest", "Desert", "", "a/b~c"}},
    {"Forest", {"coinTint", "fog"}},
    {"plans", {"theme", "finishLine", "segments"}},
};

// Values and stray keys.
constexpr std::string_view kWords[] = {"AddCoin", "MergeCoins", "Income", "Forest", "Finish", "", "a/b~c", "cost"};

std::string KeyUnder(FuzzedDataProvider& input, std::string_view under) {
    for (const Keys& entry : kKeys)
        if (entry.under == under && input.ConsumeIntegralInRange(0, 7) > 0)
            return std::string(entry.keys[input.ConsumeIntegralInRange<std::size_t>(0, entry.keys.size() - 1)]);
    return std::string(input.PickValueInArray(kWords));
}

nlohmann::json Generate(FuzzedDataProvider& input, std::string_view under, int depth);

nlohmann::json GenerateObject(FuzzedDataProvider& input, std::string_view under, int depth) {
    nlohmann::json object = nlohmann::json::object();
    for (int n = input.ConsumeIntegralInRange(0, 5); n > 0; --n) {
        std::string key = KeyUnder(input, under);
        // Every theme is read as one record, whatever its name.
        std::string_view keyUnder = under == "themes" ? std::string_view("Forest") : std::string_view(key);
        object[key] = Generate(input, keyUnder, depth + 1);
    }
    return object;
}

nlohmann::json Generate(FuzzedDataProvider& input, std::string_view under, int depth) {
    switch (input.ConsumeIntegralInRange(0, depth < 8 ? 9 : 6)) {
        case 0: return nullptr;
        case 1: return input.ConsumeBool();
        case 2: return input.ConsumeIntegral<std::int64_t>();
        case 3: return input.ConsumeIntegralInRange(-3, 1100);
        case 4: return input.ConsumeFloatingPoint<double>();
        case 5: return std::string(input.PickValueInArray(kWords));
        case 6: return input.ConsumeRandomLengthString(12);
        case 7: {
            nlohmann::json array = nlohmann::json::array();
            for (int n = input.ConsumeIntegralInRange(0, 4); n > 0; --n)
                array.push_back(Generate(input, under, depth + 1));
            return array;
        }
        default: return GenerateObject(input, under, depth);
    }
}

template <typename T>
void Load(std::string_view text) {
    LoadResult<T> result = LoadJson<T>(text, "fuzz.json");
    if (result) {
        for (const NameUse& use : result.names().declared)
            if (use.name.empty() || use.file != "fuzz.json") __builtin_trap();
        for (const NameUse& use : result.names().referenced)
            if (use.name.empty() || use.path.empty()) __builtin_trap();
    } else {
        const DataError& fault = result.error();
        if (fault.file != "fuzz.json" || fault.message.empty()) __builtin_trap();
    }
}

std::string Document(FuzzedDataProvider& input, std::string_view record) {
    return GenerateObject(input, record, 0).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void LoadBuiltDocument(FuzzedDataProvider& input) {
    switch (input.ConsumeIntegralInRange(0, 3)) {
        case 0: Load<TestSettings>(Document(input, "TestSettings")); break;
        case 1: Load<TestUpgradeList>(Document(input, "TestUpgradeList")); break;
        case 2: Load<TestThemeLibrary>(Document(input, "TestThemeLibrary")); break;
        default: Load<TestLevelPlanList>(Document(input, "TestLevelPlanList")); break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Load<TestSettings>(text);
    Load<TestUpgradeList>(text);
    Load<TestThemeLibrary>(text);
    Load<TestLevelPlanList>(text);
    FuzzedDataProvider input(data, size);
    LoadBuiltDocument(input);
    return 0;
}
