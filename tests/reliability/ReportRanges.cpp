/*
 * Walks a parsed game report and collects one line of text for each broken range, going on after a
 * fault so that a single call shows them all. A missing field throws from nlohmann's at() instead
 * of becoming a line, so the report must be complete.
 */
#include "tests/reliability/ReportRanges.h"

namespace {

constexpr int kHighestCoinLevel = 16;

}  // namespace

std::vector<std::string> ValuesOutOfRange(const nlohmann::json& report) {
    std::vector<std::string> faults;
    auto expect = [&](bool holds, const std::string& what) {
        if (!holds) faults.push_back(what);
    };
    expect(report.at("money").get<long long>() >= 0, "money " + report.at("money").dump());
    expect(report.at("pendingPaidCoins").get<long long>() >= 0,
           "paid coins on their way " + report.at("pendingPaidCoins").dump());
    for (const auto& [name, upgrade] : report.at("upgrades").items()) {
        expect(upgrade.at("level").get<long long>() >= 0, "upgrade " + name + " " + upgrade.dump());
    }
    for (const nlohmann::json& slot : report.at("slots")) {
        const std::string name = slot.at("name").get<std::string>();
        const nlohmann::json& levels = slot.at("levels");
        expect(levels.size() <= slot.at("capacity").get<std::size_t>(), "slot " + name + " " + slot.dump());
        for (const nlohmann::json& level : levels) {
            const long long value = level.get<long long>();
            // Both ends are in range: levels 1 and 16 pass, while 0 and 17 each add a line.
            expect(value >= 1 && value <= kHighestCoinLevel, "slot " + name + " coin level " + level.dump());
        }
    }
    return faults;
}
