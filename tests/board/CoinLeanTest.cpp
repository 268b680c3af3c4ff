/*
 * Checks that a coin's lean follows from where the coin lies and how far its mesh has settled, and
 * that leaning turns the coin about its lower edge without moving its root. The fixture builds the
 * chain of root, lean and mesh anew for each case. The test then places the root, turns the mesh,
 * runs one frame and reads back the lean's local pose, so the placement has to be finished before
 * that frame runs.
 */
#include <gtest/gtest.h>

#include "board/CoinLean.h"
#include "board/EntryPoint.h"
#include "platform/backends/headless/HeadlessEngine.h"
#include "platform/scene/Object.h"

namespace {

// A coin root with the lean between it and its mesh, and a slot to put it in.
struct LeaningCoin {
    HeadlessEngine headless;
    Transform* slot = nullptr;
    Transform* elsewhere = nullptr;
    Transform* root = nullptr;
    Transform* lean = nullptr;
    Transform* mesh = nullptr;

    LeaningCoin() {
        Scene& scene = headless.scene();
        {
            // The lean gets its mesh only after it has been added, so the building stays inside
            // one assembly scope and the scene sees the finished references.
            Scene::AssemblyScope assembly(scene);
            Object& slotObject = scene.Create("Slot");
            slotObject.AddComponent<EntryPoint>().coinStartPosition = &scene.Create("Start", &slotObject.transform()).transform();
            slot = &slotObject.transform();
            elsewhere = &scene.Create("Launcher").transform();
            root = &scene.Create("Coin", elsewhere).transform();
            Object& leanObject = scene.Create("CoinLean", root);
            mesh = &scene.Create("CoinMesh", &leanObject.transform()).transform();
            CoinLean& leaning = leanObject.AddComponent<CoinLean>();
            leaning.mesh = mesh;
            leaning.leanDegrees = 60.0f;
            leaning.pivotDepth = 0.25f;
            lean = &leanObject.transform();
        }
        headless.RunFrame();
    }
};

}  // namespace

TEST(CoinLean, ASettledCoinInASlotLeansBackAboutItsRestingEdge) {
    struct Case {
        const char* name;
        bool inSlot;
        float meshDegrees;  // about x: 90 flat, 0 settled
        float lean;
    };
    // The lean falls evenly as the mesh lies flatter: at 45 of 90 degrees half of the 60 remains,
    // 30. The last case has a settled mesh but no slot above it, so its lean stays 0.
    const Case cases[] = {
        {"settled in a slot", true, 0.0f, 60.0f},
        {"half settled", true, 45.0f, 30.0f},
        {"flat, just landed", true, 90.0f, 0.0f},
        {"upright in the launcher", false, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        LeaningCoin coin;
        coin.root->SetParent(c.inSlot ? coin.slot : coin.elsewhere, false);
        coin.root->SetLocalPosition({0.0f, 0.3f, -1.0f});
        coin.mesh->SetLocalEulerAngles({c.meshDegrees, 0.0f, 0.0f});
        coin.headless.RunFrame();
        EXPECT_NEAR(math::AngleBetween(coin.lean->localRotation(), math::EulerToQuat({c.lean, 0.0f, 0.0f})), 0.0f, 0.05f)
            << c.name;
        // The resting edge stays put; the coin's own placement is never touched.
        const math::Vec3 edge{0.0f, -0.25f, 0.0f};
        // A point fixed under the lean satisfies position + rotation * edge = edge. At 60 degrees
        // the edge's y goes from -0.25 to -0.125, so the lean object has to move down by 0.125 to
        // make up for it.
        EXPECT_NEAR(glm::length(coin.lean->localPosition() + coin.lean->localRotation() * edge - edge), 0.0f, 1e-5f)
            << c.name;
        EXPECT_EQ(coin.root->localPosition(), math::Vec3(0.0f, 0.3f, -1.0f)) << c.name;
        EXPECT_EQ(coin.root->localRotation(), math::Quat(1.0f, 0.0f, 0.0f, 0.0f)) << c.name;
    }
}
