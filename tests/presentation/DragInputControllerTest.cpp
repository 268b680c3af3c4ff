/*
 * Feeds pointer presses, moves and releases into a headless engine and checks what the drag
 * controller tells its listeners. Input is set between frames and the controller reports it when
 * the next frame runs, so every step is an input call followed by a frame. Recording listeners
 * share one journal, which shows the order of messages across listeners, while each keeps the
 * vectors it received.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/backends/headless/HeadlessEngine.h"
#include "presentation/DragInputController.h"

namespace {

// Writes down what it hears, and can act on another listener when a drag starts.
struct RecordingListener : IDragListener {
    explicit RecordingListener(std::vector<std::string>& journal, std::string name)
        : journal(journal), name(std::move(name)) {}

    void DragStarted() override {
        journal.push_back(name + " started");
        // Runs after the journal entry, so the entry stands before anything the callback causes.
        if (onStarted) onStarted();
    }
    void Dragged(math::Vec2 v) override {
        journal.push_back(name + " dragged");
        vectors.push_back(v);
    }
    void DragReleased(math::Vec2 v) override {
        journal.push_back(name + " released");
        vectors.push_back(v);
    }

    std::vector<std::string>& journal;
    std::string name;
    std::vector<math::Vec2> vectors;
    std::function<void()> onStarted;
};

// On the reference screen (1080 px wide) one drag unit is 90 px.
struct DragScene {
    // The order of these members matters: the controller is created in the engine's scene, and the
    // listeners hold references to the journal.
    HeadlessEngine headless;
    DragInputController& drag = headless.scene().Create("drag").AddComponent<DragInputController>();
    std::vector<std::string> journal;
    RecordingListener first{journal, "first"};
    RecordingListener second{journal, "second"};
};

}  // namespace

TEST(DragInput, VectorsAreMeasuredFromThePressInTwelfthsOfTheScreenWidth) {
    DragScene scene;
    scene.drag.AddListener(scene.first);
    scene.headless.PressPointer({100, 100});
    scene.headless.RunFrame();
    scene.headless.MovePointer({280, 55});
    scene.headless.RunFrame();
    scene.headless.ReleasePointer({10, 190});
    scene.headless.RunFrame();
    scene.headless.RunFrame();

    EXPECT_EQ(scene.journal, (std::vector<std::string>{"first started", "first dragged", "first released"}))
        << "a frame with the pointer up and nothing released sends nothing";
    ASSERT_EQ(scene.first.vectors.size(), 2u);
    // From the press at (100, 100) to (280, 55) is (180, -45) px, or (2, -0.5) units of 90 px. The
    // release at (10, 190) is measured from the same press, not from the last move, and gives (-1,
    // 1).
    EXPECT_EQ(scene.first.vectors[0], math::Vec2(2.0f, -0.5f));
    EXPECT_EQ(scene.first.vectors[1], math::Vec2(-1.0f, 1.0f));
}

TEST(DragInput, HoldingStillSendsAZeroVectorEveryFrame) {
    DragScene scene;
    scene.drag.AddListener(scene.first);
    scene.headless.PressPointer({500, 500});
    scene.headless.RunFrames(4);
    EXPECT_EQ(scene.first.vectors, std::vector<math::Vec2>(3, math::Vec2(0.0f)))
        << "no drag on the press frame, then one per held frame";
}

TEST(DragInput, APressAndReleaseInOneFrameIsOnlyAStart) {
    DragScene scene;
    scene.drag.AddListener(scene.first);
    scene.headless.Tap({300, 300});
    scene.headless.RunFrames(2);
    // The release falls in the press frame and is not reported later either: the second frame adds
    // nothing.
    EXPECT_EQ(scene.journal, std::vector<std::string>{"first started"});
}

TEST(DragInput, AHoldWithNoPressSeenMeasuresFromTheBottomLeftCorner) {
    // Built by hand, because DragScene would create the controller before the press.
    HeadlessEngine headless;
    headless.PressPointer({45, 90});
    headless.RunFrame();  // the press happens before the controller exists
    DragInputController& drag = headless.scene().Create("drag").AddComponent<DragInputController>();
    std::vector<std::string> journal;
    RecordingListener listener{journal, "late"};
    drag.AddListener(listener);
    headless.RunFrame();
    EXPECT_EQ(journal, std::vector<std::string>{"late dragged"});
    // Without a press the start point is (0, 0), so (45, 90) px over 90 px makes (0.5, 1).
    EXPECT_EQ(listener.vectors.at(0), math::Vec2(0.5f, 1.0f));
}

TEST(DragInput, TheDragUnitKeepsTheScreenWidthItWasCreatedWith) {
    DragScene scene;
    scene.drag.AddListener(scene.first);
    // At 540 px a freshly created controller would use units of 45 px and report 2 for the same
    // move. The expected 1 shows that the old 90 px still holds.
    scene.headless.engine().input().SetScreenSize({540, 960});
    scene.headless.PressPointer({0, 0});
    scene.headless.RunFrame();
    scene.headless.MovePointer({90, 0});
    scene.headless.RunFrame();
    EXPECT_EQ(scene.first.vectors.at(0), math::Vec2(1.0f, 0.0f));
}

TEST(DragInput, ListenerChangesDuringANotificationTakeEffectFromTheNextOne) {
    DragScene scene;
    RecordingListener late{scene.journal, "late"};
    scene.drag.AddListener(scene.first);
    scene.drag.AddListener(scene.second);
    scene.drag.AddListener(scene.first);  // registered twice: hears everything twice
    scene.first.onStarted = [&] {
        scene.drag.RemoveListener(scene.second);
        scene.drag.AddListener(late);
        // The first listener is registered twice, so without this reset the callback would run
        // again and add the late listener a second time. It stands last because it destroys the
        // running lambda, whose captures the lines above use.
        scene.first.onStarted = nullptr;
    };
    scene.headless.PressPointer({0, 0});
    scene.headless.RunFrame();
    EXPECT_EQ(scene.journal, (std::vector<std::string>{"first started", "second started", "first started"}))
        << "the removed listener still hears this start; the added one does not";

    scene.journal.clear();
    scene.headless.RunFrame();
    EXPECT_EQ(scene.journal, (std::vector<std::string>{"first dragged", "first dragged", "late dragged"}));
}
