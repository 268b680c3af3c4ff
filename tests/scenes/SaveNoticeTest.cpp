// The notice that progress is not being saved, on the real game screen.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/backends/headless/HeadlessEngine.h"
#include "platform/scene/Object.h"
#include "platform/store/MemoryBackend.h"
#include "platform/ui/Label.h"
#include "scenes/GameData.h"
#include "scenes/GameScene.h"
#include "tests/scenes/GameSession.h"

namespace {

// Keeps what it is given until told to refuse, as a disk that fills and is
// cleared again would.
class FillingBackend final : public StoreBackend {
public:
    // The test keeps the other handle to refusal, so writing through it changes what the next
    // commit does even though the store owns this backend.
    explicit FillingBackend(std::shared_ptr<SaveFault> refusal) : _refusal(std::move(refusal)) {}
    StoreSnapshot LoadAll() override { return _kept.LoadAll(); }
    // The fault is taken over before the decision, so fault() tells the outcome of the latest
    // attempt. A refused batch never reaches _kept, because && stops at the first false.
    bool Commit(const StoreBatch& batch, const StoreSnapshot& everything) override {
        _fault = *_refusal;
        return _fault == SaveFault::None && _kept.Commit(batch, everything);
    }
    SaveFault fault() const override { return _fault; }

private:
    MemoryBackend _kept;
    std::shared_ptr<SaveFault> _refusal;
    SaveFault _fault = SaveFault::None;
};

class NoticeScreen {
public:
    // The data is loaded before the scene is registered with it, and one frame is run so that a
    // test can read the notice at once.
    explicit NoticeScreen(std::unique_ptr<StoreBackend> backend)
        : headless(std::make_unique<KeyValueStore>(std::move(backend))) {
        if (auto fault = data.Load(DataFolder(ShippedDataFolder()))) throw std::runtime_error(fault->Text());
        RegisterGameScene(headless.engine(), data);
        headless.engine().LoadScene(kGameSceneIndex);
        headless.RunFrame();
    }

    // The notice's text while it shows; empty while it does not.
    std::string Shown() {
        Object* notice = headless.scene().Find("SaveNotice");
        if (notice == nullptr) throw std::runtime_error("no SaveNotice");
        return notice->IsActiveInHierarchy() ? notice->GetComponent<Label>()->text : std::string();
    }

    // Counting up gives each save a changed value to write. The frame afterwards lets the notice
    // follow the result.
    void Save() {
        KeyValueStore& store = headless.engine().store();
        store.SetInt("SaveNoticeTest", store.GetInt("SaveNoticeTest") + 1);
        store.Save();
        headless.RunFrame();
    }

    GameData data;  // outlives the engine, whose scene refers to it
    HeadlessEngine headless;
};

TEST(SaveNotice, ShowsWhileSavesFailAndGoesOnceOneIsKept) {
    auto refusal = std::make_shared<SaveFault>(SaveFault::None);
    NoticeScreen screen(std::make_unique<FillingBackend>(refusal));
    screen.Save();
    EXPECT_EQ(screen.Shown(), "");

    *refusal = SaveFault::Full;
    screen.Save();
    EXPECT_EQ(screen.Shown(), "Progress can't be saved: disk full");
    // Two seconds without another save show that the notice stays up and does not time out.
    screen.headless.RunSeconds(2.0f);
    EXPECT_EQ(screen.Shown(), "Progress can't be saved: disk full");

    *refusal = SaveFault::None;
    // Lifting the refusal is not enough by itself: the backend's fault changes at the next commit,
    // so a save has to succeed first.
    screen.Save();
    EXPECT_EQ(screen.Shown(), "");
}

TEST(SaveNotice, AStoreThatCannotSaveAtAllSaysSoFromTheFirstFrame) {
    // Nothing is saved here; the one frame run by the constructor must be enough to show the
    // notice.
    NoticeScreen screen(MemoryBackend::RunOnly({}, SaveFault::ReadOnly));
    EXPECT_EQ(screen.Shown(), "Progress can't be saved: storage is read-only");
}

}  // namespace
