// UI event routing per frame with 200 controls: a shop-like screen of 10
// panels (each a panel group with a background), every panel holding 20
// buttons with a label, in a grid. Each measured frame is a tap (press and
// release in one frame, so two hit tests) on the next button in turn, which
// spreads the taps over shallow and deep places in the draw order. Only
// the routing pass is timed; the median of the rounds counts.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/backends/headless/HeadlessEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/RectTransform.h"

namespace {

constexpr int kPanels = 10;
constexpr int kButtonsPerPanel = 20;
constexpr int kRounds = 30;
constexpr int kTapsPerRound = 2000;

RectTransform& AddElement(Scene& scene, const std::string& name, Object& parent, math::Vec2 corner, math::Vec2 size) {
    Object& object = scene.Create(name, &parent.transform());
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = math::Vec2(0.0f);
    rect.anchoredPosition = corner;
    rect.size = size;
    return rect;
}

// Returns the screen centre of every button, in creation order.
std::vector<math::Vec2> BuildScreen(Scene& scene, int& presses) {
    Object& canvas = scene.Create("canvas");
    canvas.AddComponent<Canvas>();
    std::vector<math::Vec2> centres;
    for (int p = 0; p < kPanels; ++p) {
        // Panels side by side in two columns of five, each 540 x 384.
        const math::Vec2 panelCorner{static_cast<float>(p % 2) * 540.0f, static_cast<float>(p / 2) * 384.0f};
        Object& panel = AddElement(scene, "panel", canvas, panelCorner, {540, 384}).object();
        panel.AddComponent<PanelGroup>();
        panel.AddComponent<Image>();
        for (int b = 0; b < kButtonsPerPanel; ++b) {
            // 4 columns x 5 rows of 135 x 76.8 cells.
            const math::Vec2 cell{static_cast<float>(b % 4) * 135.0f, static_cast<float>(b / 4) * 76.8f};
            Object& button = AddElement(scene, "button", panel, cell + math::Vec2(5), {125, 66}).object();
            button.AddComponent<Image>();
            button.AddComponent<Button>().onPress.AddListener([&presses] { ++presses; });
            AddElement(scene, "label", button, {0, 0}, {125, 66}).object().AddComponent<Label>().text = "Buy";
            centres.push_back(panelCorner + cell + math::Vec2(5) + math::Vec2(62.5f, 33.0f));
        }
    }
    return centres;
}

}  // namespace

int main() {
    HeadlessEngine headless;
    Engine& engine = headless.engine();
    int presses = 0;
    const std::vector<math::Vec2> centres = BuildScreen(headless.scene(), presses);
    headless.RunFrame();

    std::vector<double> rounds;
    std::size_t next = 0;
    for (int round = 0; round < kRounds; ++round) {
        double micros = 0.0;
        for (int tap = 0; tap < kTapsPerRound; ++tap) {
            const math::Vec2 point = centres[next++ % centres.size()];
            engine.input().Queue(Input::EventKind::Down, point);
            engine.input().Queue(Input::EventKind::Up, point);
            engine.input().BeginFrame();
            const auto start = std::chrono::steady_clock::now();
            engine.ui().Route();
            micros += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        }
        rounds.push_back(micros / kTapsPerRound);
    }
    const int expected = kRounds * kTapsPerRound;
    if (presses != expected) {
        std::fprintf(stderr, "bench_ui: %d presses for %d taps; the routing missed buttons\n", presses, expected);
        return 1;
    }
    std::sort(rounds.begin(), rounds.end());
    std::printf("controls %zu, taps per round %d, rounds %d\n", centres.size(), kTapsPerRound, kRounds);
    std::printf("figure ui_route_us %.2f us\n", rounds[rounds.size() / 2]);
    return 0;
}
