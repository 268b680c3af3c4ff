// The UI dump: what it lists and how (names, alpha, touches, world-anchored
// labels, the JSON), and the screen rules' own arithmetic.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/coinboard-sim/GameScreen.h"
#include "apps/coinboard-sim/UiDump.h"
#include "platform/backends/headless/HeadlessEngine.h"
#include "platform/render/Camera.h"
#include "platform/scene/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/RectTransform.h"
#include "scenes/ScreenAnchor.h"
#include "tests/apps/sim/UiDumpRules.h"
#include "tests/scenes/GameSession.h"

namespace {

// A canvas on the reference screen with nested panel groups, a button, a
// picture that lets touches through, and a label held over a world object
// by a camera at the origin looking along +z.
struct DumpScene {
    // The member initialisers below have already created every object, so the body only attaches
    // components and sets values. The frame at its end runs last, so that it sees the finished
    // scene.
    DumpScene() {
        headless.engine().input().SetScreenSize(Canvas::referenceSize);
        headless.engine().SetRenderingEnabled(false);  // as in coinboard-sim: the anchored label is never moved
        canvasObject.AddComponent<Canvas>();
        // Everything under Inner is seen at 0.5 * 0.4 = 0.2, the figure that the alpha, colour and
        // JSON tests all expect. Changing either group's alpha means changing those tests.
        Full(outer).AddComponent<PanelGroup>().SetAlpha(0.5f);
        Full(inner).AddComponent<PanelGroup>().SetAlpha(0.4f);
        Place(button, {100.0f, 100.0f}, {300.0f, 120.0f}).AddComponent<Image>().colour = {0.0f, 0.0f, 0.0f, 1.0f};
        button.AddComponent<Button>();
        Label& caption = Place(captionObject, {0.0f, 0.0f}, {300.0f, 120.0f}).AddComponent<Label>();
        caption.text = "Go";
        caption.fontSize = 60.0f;
        caption.colour = {1.0f, 1.0f, 1.0f, 1.0f};
        // This picture lets touches through by its own flag, while the ghost below keeps its flag
        // and is let through only by its group. The two cases stay apart so that each rule is
        // tested alone.
        Place(see, {600.0f, 100.0f}, {200.0f, 200.0f}).AddComponent<Image>().takesTouches = false;
        PanelGroup& passing = Full(letThrough).AddComponent<PanelGroup>();
        passing.blocksTouches = false;
        // Placed clear of the other picture (y 500 to 700 against 100 to 300), so a raycast at its
        // centre cannot hit a neighbour and hide a mistake.
        Place(ghost, {600.0f, 500.0f}, {200.0f, 200.0f}).AddComponent<Image>();

        popupCanvas.AddComponent<Canvas>();
        RectTransform& rect = popup.AddComponent<RectTransform>();
        // Anchored to the canvas's bottom-left corner and given no position, so the label's own
        // rect is far from the middle of the screen. A dump that reported this rect instead of the
        // projected target would fail.
        rect.anchorMin = rect.anchorMax = math::Vec2(0.0f);
        rect.size = {400.0f, 70.0f};
        Label& text = popup.AddComponent<Label>();
        text.text = "+5";
        text.fontSize = 50.0f;
        ScreenAnchor& anchor = popup.AddComponent<ScreenAnchor>();
        anchor.target = target.ref();
        anchor.camera = &cameraObject.AddComponent<Camera>();
        anchor.canvas = popupCanvas.GetComponent<Canvas>();
        target.transform().SetPosition({0.0f, 0.0f, 5.0f});  // straight ahead: the screen's middle
        target.transform().SetLocalScale(math::Vec3(0.5f));
        headless.RunFrame();
    }

    // Stretches the object over its parent: anchors on opposite corners and a size of zero added
    // to them. Nested groups made this way all match the canvas, so positions given to Place
    // beneath them are still canvas coordinates.
    static Object& Full(Object& object) {
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.anchorMin = math::Vec2(0.0f);
        rect.anchorMax = math::Vec2(1.0f);
        rect.size = math::Vec2(0.0f);
        return object;
    }
    // With anchors and pivot all at the parent's bottom-left, the position is simply the rect's
    // own bottom-left corner, measured from the parent's. The caption at (0, 0) in the button thus
    // covers (100, 100) to (400, 220) on the canvas.
    static Object& Place(Object& object, math::Vec2 bottomLeft, math::Vec2 size) {
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = math::Vec2(0.0f);
        rect.anchoredPosition = bottomLeft;
        rect.size = size;
        return object;
    }

    // Members are initialised in the order declared, and each reference depends on earlier ones:
    // the scene on the engine, each child on its parent. Moving a child above its parent would use
    // a reference not yet bound.
    HeadlessEngine headless;
    Scene& scene = headless.scene();
    Object& cameraObject = scene.Create("camera");
    Object& target = scene.Create("target");
    Object& canvasObject = scene.Create("Canvas");
    Object& outer = scene.Create("Outer", &canvasObject.transform());
    Object& inner = scene.Create("Inner", &outer.transform());
    Object& button = scene.Create("Button", &inner.transform());
    Object& captionObject = scene.Create("Caption", &button.transform());
    Object& see = scene.Create("Picture", &inner.transform());
    Object& letThrough = scene.Create("LetThrough", &canvasObject.transform());
    // Shares its name with the other picture on purpose: only the full path tells them apart.
    Object& ghost = scene.Create("Picture", &letThrough.transform());
    Object& popupCanvas = scene.Create("PopupCanvas");
    Object& popup = scene.Create("Popup", &popupCanvas.transform());
};

math::Vec2 Centre(const UIRect& rect) { return (rect.min + rect.max) * 0.5f; }

// The path of names from the game canvas down to `object`, as the dump names it.
std::string PathFromCanvas(const Object& object) {
    // Climbs from the object, putting each parent's name in front, and stops before an object
    // named exactly "Canvas", which is left out. The caption gives "Outer/Inner/Button/Caption".
    // Without such an ancestor the climb goes on to the root, whose name is then part of the path.
    std::string path = object.name();
    for (const Transform* up = object.transform().parent(); up != nullptr && up->object().name() != "Canvas";
         up = up->parent())
        path = up->object().name() + "/" + path;
    return path;
}

// Keeps the dump's order, so comparing two of these lists compares the order of the elements as
// well as their names.
std::vector<std::string> Names(const UiDump& dump) {
    std::vector<std::string> names;
    for (const UiElement& element : dump.elements) names.push_back(element.name);
    return names;
}

UiElement TouchTaker(std::string name, UIRect rect) {
    UiElement element;
    element.name = std::move(name);
    element.rect = rect;
    element.visible = element.takesTouches = true;
    return element;
}

// The session ends when this returns; only the dump, held by value, outlives it.
UiDump GameDumpAfter(float seconds) {
    GameSession session;
    session.Start();
    session.headless.RunSeconds(seconds);
    return UiDump::Take(session.engine());
}

}  // namespace

TEST(UiDump, PanelGroupAlphasMultiplyDownTheTree) {
    DumpScene s;
    const UiDump dump = UiDump::Take(s.headless.engine());
    // Stops the test here, listing the names that were found, rather than letting the next lines
    // dereference null.
    ASSERT_NE(dump.Find("Outer/Inner/Button/Caption"), nullptr) << ui_rules::Lines(Names(dump));
    EXPECT_FLOAT_EQ(dump.Find("Outer/Inner/Button/Caption")->alpha, 0.2f);
    EXPECT_FLOAT_EQ(dump.Find("Outer/Inner/Button")->alpha, 0.2f);
    EXPECT_FLOAT_EQ(dump.Find("LetThrough/Picture")->alpha, 1.0f);
}

TEST(UiDump, TakesTouchesAgreesWithThePointerRaycast) {
    DumpScene s;
    const UiDump dump = UiDump::Take(s.headless.engine());
    const struct {
        const char* name;
        bool takesTouches;
    } cases[] = {
        {"Outer/Inner/Button", true},
        {"Outer/Inner/Picture", false},  // a picture that does not take touches
        {"LetThrough/Picture", false},   // under a group that lets touches through
    };
    for (const auto& c : cases) {
        const UiElement* element = dump.Find(c.name);
        ASSERT_NE(element, nullptr) << c.name;
        EXPECT_EQ(element->takesTouches, c.takesTouches) << c.name;
        // Asks the live event system about the same spot, so the dump's flag is checked against
        // what a real touch would meet and not only against the table.
        const UIHit hit = s.headless.engine().ui().Raycast(Centre(element->rect));
        EXPECT_EQ(hit.image != nullptr, c.takesTouches) << c.name;
    }
    EXPECT_EQ(dump.Find("LetThrough/Picture")->kind, "image");
    // The button object carries an Image too; being a button takes precedence in its kind.
    EXPECT_EQ(dump.Find("Outer/Inner/Button")->kind, "button");
    EXPECT_EQ(dump.Find("Outer/Inner/Button/Caption")->kind, "label");
}

TEST(UiDump, AWorldAnchoredLabelShowsWhereTheCameraSeesItsObjectAtItsScale) {
    DumpScene s;  // no draw list: the label's own rect stays where it was made
    const UiDump dump = UiDump::Take(s.headless.engine());
    const UiElement* popup = dump.Find("PopupCanvas/Popup");
    ASSERT_NE(popup, nullptr) << ui_rules::Lines(Names(dump));
    EXPECT_TRUE(popup->worldAnchored);
    // The target lies on the camera's axis, so it projects to half of 1080 by 1920.
    EXPECT_NEAR(Centre(popup->rect).x, 540.0f, 0.1f);
    EXPECT_NEAR(Centre(popup->rect).y, 960.0f, 0.1f);
    EXPECT_FLOAT_EQ(popup->textHeight, 25.0f);  // 50 at the target's scale of 0.5
    EXPECT_FLOAT_EQ(popup->scale, 0.5f);

    s.target.transform().SetLocalScale(math::Vec3(0.0f));  // a pop-up that shrank away into the pool
    // No frame runs after the scale changes, so this also shows that each dump reads the target's
    // scale afresh.
    EXPECT_EQ(UiDump::Take(s.headless.engine()).Find("PopupCanvas/Popup"), nullptr);
}

TEST(UiDump, ATextsBackgroundIsWhatIsDrawnUnderItAndItsColourAsSeenIsDimmedByWhatIsOver) {
    DumpScene s;
    const UiDump dump = UiDump::Take(s.headless.engine());
    const UiElement& caption = *dump.Find("Outer/Inner/Button/Caption");
    // Black at 0.2 over the camera's background, then white text at 0.2 over that.
    const Camera& camera = *s.cameraObject.GetComponent<Camera>();
    // The camera's background is a vertical gradient, so its colour under the text depends on the
    // height of the text box's centre: 0 is the bottom colour, 1920 the top.
    const math::Vec3 world = glm::mix(math::Vec3(camera.backgroundBottom), math::Vec3(camera.backgroundTop),
                                      Centre(*caption.textBox).y / 1920.0f);
    // Black at 0.2 leaves 0.8 of what is behind it. Where the world is 0.5 the background becomes
    // 0.4, and white text at 0.2 over that is seen as 0.4 * 0.8 + 0.2 = 0.52.
    const math::Vec3 behind = world * 0.8f;
    EXPECT_NEAR(glm::distance(*caption.background, behind), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(*caption.textAsSeen, glm::mix(behind, math::Vec3(1.0f), 0.2f)), 0.0f, 1e-3f);
    EXPECT_FALSE(caption.covered);
}

TEST(UiDump, ATextsBoxIsItsMeasuredLineWhereItsAlignmentPutsIt) {
    DumpScene s;
    Label& caption = *s.captionObject.GetComponent<Label>();
    const struct {
        TextAlignment alignment;
        math::Vec2 corner;  // of the text box, in the caption's rect of (100, 100) to (400, 220)
        bool leftCorner;    // the corner is the box's top-left, else its bottom-right
    } cases[] = {
        {TextAlignment::TopLeft, {100.0f, 220.0f}, true},
        {TextAlignment::BottomRight, {400.0f, 100.0f}, false},
    };
    for (const auto& c : cases) {
        caption.alignment = c.alignment;
        // The dump is a temporary that dies at the end of this statement, so the box must be
        // copied out; a reference into it would dangle. Taking a new dump for each case is enough
        // to pick up the new alignment, without running a frame.
        const UIRect box = *UiDump::Take(s.headless.engine()).Find("Outer/Inner/Button/Caption")->textBox;
        const math::Vec2 corner = c.leftCorner ? math::Vec2(box.min.x, box.max.y) : math::Vec2(box.max.x, box.min.y);
        EXPECT_EQ(corner, c.corner);
        // One line as high as the font size, half the rect's 120, so a dump that returned the
        // whole rect would fail here.
        EXPECT_FLOAT_EQ(box.size().y, 60.0f);
        EXPECT_GT(box.size().x, 30.0f) << "\"Go\" is two wide letters";
        EXPECT_LT(box.size().x, 120.0f);
    }
}

TEST(UiDump, JsonCarriesEveryFieldOfAnElement) {
    DumpScene s;
    const nlohmann::json json = nlohmann::json::parse(UiDump::Take(s.headless.engine()).Json());
    EXPECT_EQ(json["canvas"], nlohmann::json({1080.0, 1920.0}));
    const auto& elements = json["elements"];
    const auto caption = std::find_if(elements.begin(), elements.end(),
                                      [](const nlohmann::json& e) { return e["name"] == "Outer/Inner/Button/Caption"; });
    ASSERT_NE(caption, elements.end()) << json.dump(1);
    EXPECT_EQ((*caption)["kind"], "label");
    EXPECT_EQ((*caption)["text"], "Go");
    // Written as left, bottom, width and height, not as two corners: the top-right corner would be
    // (400, 220).
    EXPECT_EQ((*caption)["rect"], nlohmann::json({100.0, 100.0, 300.0, 120.0}));
    EXPECT_EQ((*caption)["textHeight"], 60.0);
    EXPECT_EQ((*caption)["textColour"], nlohmann::json({1.0, 1.0, 1.0, 1.0}));
    // An exact comparison with a double. The float 0.2 widened to double is slightly more than
    // 0.2, so this holds only if the JSON text carries the short decimal.
    EXPECT_EQ((*caption)["alpha"], 0.2);
    EXPECT_EQ((*caption)["takesTouches"], false);
    // Only the presence of these keys is checked, so a null value would pass too.
    for (const char* key : {"textBox", "background", "textAsSeen", "backgroundAsSeen", "visible", "covered", "scale",
                            "worldAnchored"})
        EXPECT_TRUE(caption->contains(key)) << key;
}

TEST(UiDump, WritingWhereNoFileCanBeMadeNamesTheFile) {
    DumpScene s;
    const std::optional<std::string> fault = UiDump::Take(s.headless.engine()).Write("/nonexistent/ui.json");
    ASSERT_TRUE(fault.has_value());
    EXPECT_NE(fault->find("/nonexistent/ui.json"), std::string::npos) << *fault;
}

TEST(UiDump, NamesTheGameScreenAsTheSimsControlTableDoesAndTheSameInEverySession) {
    std::vector<std::string> names;
    {
        // The inner scope ends this session before the second one starts; only the names, copied
        // as strings, are carried out of it.
        GameSession session;
        session.Start();
        session.headless.RunSeconds(0.5f);
        const UiDump dump = UiDump::Take(session.engine());
        GameScreen screen(session.headless);
        for (const ScreenControl& control : GameScreen::Controls()) {
            const RectTransform* rect = screen.Control(control.name);
            // Controls that are missing or switched off at this moment are passed over; only those
            // active on screen must be in the dump.
            if (rect == nullptr || !rect->object().IsActiveInHierarchy()) continue;
            EXPECT_NE(dump.Find(PathFromCanvas(rect->object())), nullptr) << control.name;
        }
        names = Names(dump);
    }
    // Both sessions run for the same 0.5 s, so the lists are taken at the same moment of play.
    // Changing one duration means changing the other.
    EXPECT_EQ(Names(GameDumpAfter(0.5f)), names);
}

TEST(UiDumpRules, ContrastRatiosAreWcagsRelativeLuminanceRatios) {
    // The ratio is (lighter + 0.05) / (darker + 0.05) on relative luminance, so white on black
    // gives 1.05 / 0.05 = 21. The first case puts the lighter colour first and the last puts it
    // second, so the order of the arguments must not matter.
    const struct {
        math::Vec3 a;
        math::Vec3 b;
        float ratio;
    } cases[] = {
        {math::Vec3(1.0f), math::Vec3(0.0f), 21.0f},
        {math::Vec3(0.5f), math::Vec3(0.5f), 1.0f},
        {math::Vec3(0x76 / 255.0f), math::Vec3(1.0f), 4.54f},  // #767676 on white: the lightest grey that passes
    };
    for (const auto& c : cases) EXPECT_NEAR(ui_rules::ContrastRatio(c.a, c.b), c.ratio, 0.01f);
}

TEST(UiDumpRules, TouchesOutsideAModalAreNamedWithWhatTakesThem) {
    UiDump dump;
    dump.canvasSize = {1080.0f, 1920.0f};
    const UiElement card = TouchTaker("Info/Card", {{140.0f, 560.0f}, {940.0f, 1360.0f}});
    const UiElement shop = TouchTaker("Shop/Buy", {{0.0f, 0.0f}, {1080.0f, 300.0f}});
    // The two rects do not overlap, so the shop takes its whole strip, the card counts as part of
    // "Info" through its path, and what neither covers falls to the board.
    dump.elements = {shop, card};
    const std::vector<std::string> faults = ui_rules::TouchesNotTakenBy(dump, "Info", 120.0f);
    ASSERT_EQ(faults.size(), 2u) << ui_rules::Lines(faults);
    EXPECT_TRUE(faults[0].starts_with("Shop/Buy takes the touch at 27 points")) << faults[0];
    EXPECT_TRUE(faults[1].starts_with("the board takes the touch")) << faults[1];

    // The blocker fills the canvas and comes after the shop in the list, so it takes the shop's
    // touches: where elements overlap, the later one wins. Listed before the shop, it would not
    // clear the fault.
    dump.elements = {shop, TouchTaker("Info/Blocker", {{0.0f, 0.0f}, {1080.0f, 1920.0f}}), card};
    EXPECT_TRUE(ui_rules::TouchesNotTakenBy(dump, "Info").empty());
}
