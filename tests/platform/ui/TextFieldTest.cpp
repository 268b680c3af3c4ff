/*
 * Exercises text fields in a headless scene, from gaining the focus through typing to the end of
 * the edit. Input is queued on the event system's text entry and takes effect when a frame runs,
 * while the field's listeners append "change" and "end" entries to a journal whose order the tests
 * compare. A recorder stands in for the screen keyboard and shows when it is up, over which
 * rectangle and with which text. Text set from code should appear in the label without a journal
 * entry.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/backends/headless/ScreenKeyboardRecorder.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/TextField.h"
#include "tests/platform/ui/UiScene.h"

using ::testing::ElementsAre;

namespace {

// A text field that writes its events into a journal, a label that shows
// its text, and an empty spot to press elsewhere.
struct FieldScene : UiScene {
    FieldScene() {
        field.textLabel = &label;
        field.onChange.AddListener([this](const std::string& text) { journal.push_back("change " + text); });
        field.onEndEdit.AddListener([this](const std::string& text) { journal.push_back("end " + text); });
    }

    // Queues the text and runs one frame to deliver it. Anything queued earlier and not yet
    // processed is delivered in the same frame, ahead of this text, and one call gives one change
    // report however many characters it holds.
    void Type(std::string text) {
        ui().textEntry().QueueText(std::move(text));
        headless.RunFrame();
    }

    TextField& field = Add<TextField>("level input", {0, 0}, {400, 100});
    // The label's panel is a child that covers the whole field, so a tap at onField lands on the
    // child and still has to focus the field.
    Label& label = AddPanel("text", {0, 0}, {400, 100}, &field.object()).AddComponent<Label>();
    std::vector<std::string> journal;
};

constexpr math::Vec2 onField{200, 50};
// No field in these tests covers this point, so a tap here counts as a press elsewhere.
constexpr math::Vec2 elsewhere{800, 800};

}  // namespace

TEST(TextField, ClickFocusesAndEachEditReportsAChange) {
    FieldScene ui;
    ui.Type("7");
    EXPECT_TRUE(ui.journal.empty()) << "typing reaches no field before one has the focus";

    ui.headless.Tap(onField);
    EXPECT_TRUE(ui.field.IsFocused());
    ui.Type("1");
    ui.Type("2");
    // Both entries are handled in one frame but in order, so the journal gets two changes, one
    // with the é and one without it.
    ui.ui().textEntry().QueueText("é");
    ui.ui().textEntry().QueueDeleteBackward();  // removes both bytes of the é
    ui.headless.RunFrame();
    EXPECT_THAT(ui.journal, ElementsAre("change 1", "change 12", "change 12é", "change 12"));
    EXPECT_EQ(ui.label.text, "12");
}

TEST(TextField, EditEndsOnAPressElsewhereOnSubmitOrWhenTheFieldStopsBeingUsable) {
    struct Case {
        const char* name;
        void (*end)(FieldScene&);
    };
    // Each lambda captures nothing, which lets it convert to the plain function pointer in Case.
    // All four ways of ending must leave the same journal.
    const Case cases[] = {
        {"press elsewhere", [](FieldScene& ui) { ui.headless.Tap(elsewhere); }},
        {"submit",
         [](FieldScene& ui) {
             ui.ui().textEntry().QueueSubmit();
             ui.headless.RunFrame();
         }},
        {"panel no longer interactable",
         [](FieldScene& ui) {
             // The field's parent is the canvas object, so the group switches off interaction from
             // above while the field's own flag stays set.
             ui.field.object().transform().parent()->object().AddComponent<PanelGroup>().interactable = false;
             ui.headless.RunFrame();
         }},
        {"field deactivated",
         [](FieldScene& ui) {
             ui.field.object().SetActive(false);
             ui.headless.RunFrame();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the scene so that it is destroyed after it; the text entry holds on to
        // the attached keyboard while the scene lives.
        ScreenKeyboardRecorder keyboard;
        FieldScene ui;
        ui.ui().textEntry().AttachKeyboard(keyboard);
        ui.headless.Tap(onField);
        ui.Type("0");
        c.end(ui);
        EXPECT_FALSE(ui.field.IsFocused());
        EXPECT_FALSE(keyboard.isShown()) << "the screen keyboard goes with the focus";
        EXPECT_THAT(ui.journal, ElementsAre("change 0", "end 0"));
        // The text must stay "0" here, although the same call changed it while the field had the
        // focus.
        ui.Type("5");
        EXPECT_EQ(ui.field.text(), "0") << "typing after the end of the edit reaches nothing";
    }
}

TEST(TextField, ScreenKeyboardComesUpOverTheFocusedFieldAndItsDoneKeyEndsTheEdit) {
    ScreenKeyboardRecorder keyboard;
    FieldScene ui;
    ui.ui().textEntry().AttachKeyboard(keyboard);
    ui.field.isNumeric = true;
    ui.field.SetText("4");
    ui.headless.RunFrame();
    EXPECT_FALSE(keyboard.isShown()) << "not before the field has the focus";

    ui.headless.Tap(onField);
    ASSERT_TRUE(keyboard.isShown());
    EXPECT_EQ(keyboard.field().bottomLeft, math::Vec2(0, 0));
    EXPECT_EQ(keyboard.field().topRight, math::Vec2(400, 100));
    EXPECT_EQ(keyboard.field().text, "4");
    EXPECT_TRUE(keyboard.field().isNumeric);

    // What the keyboard types arrives through the text entry, as keys do.
    ui.ui().textEntry().QueueDeleteBackward();
    // The delete queued above runs first in this frame: "4" becomes "", then "12". That is why the
    // journal starts with a "change " that has no text after it.
    ui.Type("12");
    EXPECT_EQ(ui.field.text(), "12");
    EXPECT_EQ(keyboard.field().text, "12") << "the keyboard follows the field's text";
    // The field moves while it keeps the focus, so the keyboard has to be given the new rectangle
    // without a new tap.
    RectTransform::Of(ui.field.object())->anchoredPosition = {0, 300};
    ui.headless.RunFrame();
    EXPECT_EQ(keyboard.field().bottomLeft, math::Vec2(0, 300)) << "and its place";

    ui.ui().textEntry().QueueSubmit();
    ui.headless.RunFrame();
    EXPECT_FALSE(keyboard.isShown());
    EXPECT_FALSE(ui.field.IsFocused());
    EXPECT_THAT(ui.journal, ElementsAre("change ", "change 12", "end 12"));
}

TEST(TextField, ScreenKeyboardMovesWithTheFocusToAnotherFieldAndGoesWithADestroyedField) {
    ScreenKeyboardRecorder keyboard;
    FieldScene ui;
    ui.ui().textEntry().AttachKeyboard(keyboard);
    TextField& other = ui.Add<TextField>("other", {0, 200}, {400, 100});
    ui.headless.Tap(onField);
    // The second field spans y 200 to 300, so this tap moves the focus straight from one field to
    // the other and the keyboard stays up.
    ui.headless.Tap({200, 250});
    EXPECT_TRUE(other.IsFocused());
    EXPECT_TRUE(keyboard.isShown());
    EXPECT_EQ(keyboard.field().bottomLeft, math::Vec2(0, 200));

    // The focused field disappears without a submit or a press elsewhere, and the keyboard must
    // still go down within two frames.
    ui.headless.scene().Destroy(other.object());
    ui.headless.RunFrame();
    ui.headless.RunFrame();
    EXPECT_FALSE(keyboard.isShown());
}

TEST(TextField, PressOnTheFocusedFieldKeepsTheEditGoing) {
    FieldScene ui;
    ui.field.Focus();
    ui.headless.Tap(onField);
    ui.Type("3");
    // The absence of an "end " entry shows that the press did not end the edit and start a new
    // one.
    EXPECT_THAT(ui.journal, ElementsAre("change 3"));
}

TEST(TextField, FocusMovesBetweenFieldsEndingTheFirstEdit) {
    FieldScene ui;
    TextField& other = ui.Add<TextField>("other", {0, 200}, {400, 100});
    ui.field.Focus();
    ui.headless.Tap({200, 250});
    EXPECT_TRUE(other.IsFocused());
    // The first field was focused but never typed into; its edit still ends with a report,
    // carrying the empty text.
    EXPECT_THAT(ui.journal, ElementsAre("end "));
}

TEST(TextField, ATextSetFromCodeIsShownWithoutAReportAndTypingGoesOnFromIt) {
    FieldScene ui;
    ui.field.SetText("4");
    EXPECT_EQ(ui.label.text, "4");
    EXPECT_TRUE(ui.journal.empty());
    ui.field.Focus();
    ui.Type("2");
    ui.ui().textEntry().QueueDeleteBackward();
    ui.headless.RunFrame();
    // Typing appends to the "4" set from code, giving "42", and the delete brings back "4". Both
    // are the user's edits, so both report.
    EXPECT_THAT(ui.journal, ElementsAre("change 42", "change 4"));
}

TEST(TextField, FocusIsRefusedWhileNotInteractable) {
    FieldScene ui;
    // The field's own flag is off here, unlike the case above where a PanelGroup on the parent
    // blocks it.
    ui.field.interactable = false;
    ui.field.Focus();
    EXPECT_FALSE(ui.field.IsFocused());
    EXPECT_TRUE(ui.headless.log().Contains("ui: text field 'level input' cannot take the focus"));
}
