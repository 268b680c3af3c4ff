#include <gtest/gtest.h>

#include "tests/platform/render/RenderScene.h"

namespace {

// A board (a thin slab 4 units across with its top at y = 0) that receives
// shadows, and a coin above it at the given height.
struct BoardWithCoin {
    RenderScene r;
    MeshRenderer& board = r.AddMesh("board", meshes::Cylinder(0.05f, 0.0f), {0.0f, -0.1f, 0.0f});
    MeshRenderer& coin = r.AddMesh("coin", meshes::Cylinder(0.2f, 0.05f), {0.5f, 0.1f, 0.0f});
    BoardWithCoin() {
        board.transform().SetLocalScale(math::Vec3(4.0f));
        board.receivesShadows = true;
        board.castsShadow = false;
    }
};

}  // namespace

TEST(BlobShadows, ACoinCastsASoftShadowOnTheTopOfTheBoardBelowIt) {
    BoardWithCoin scene;
    const DrawList& list = scene.r.Frame();
    ASSERT_EQ(list.shadows.size(), 1u);
    const ShadowDraw& shadow = list.shadows[0];
    EXPECT_NEAR(shadow.center.y, 0.0f, 0.01f) << "on the board's top";
    EXPECT_NEAR(shadow.center.x, 0.5f, 0.1f);
    EXPECT_GT(shadow.radius.x, 0.5f) << "at least as wide as the coin";
    EXPECT_GT(shadow.opacity, 0.3f);
}

TEST(BlobShadows, AHigherCasterCastsAWiderFainterShadow) {
    BoardWithCoin scene;
    const ShadowDraw low = scene.r.Frame().shadows.at(0);
    scene.coin.transform().SetPosition({0.5f, 1.5f, 0.0f});
    const ShadowDraw high = scene.r.Frame().shadows.at(0);
    EXPECT_GT(high.radius.x, low.radius.x);
    EXPECT_LT(high.opacity, low.opacity);
}

TEST(BlobShadows, NothingIsCastOffTheReceiverBelowItOrByANonCaster) {
    BoardWithCoin scene;
    scene.coin.transform().SetPosition({1.8f, 0.1f, 1.8f});  // over the square bounds, off the round board
    EXPECT_TRUE(scene.r.Frame().shadows.empty());
    scene.coin.transform().SetPosition({0.0f, -1.0f, 0.0f});  // under the board
    EXPECT_TRUE(scene.r.Frame().shadows.empty());
    scene.coin.transform().SetPosition({0.0f, 0.1f, 0.0f});
    scene.coin.castsShadow = false;
    EXPECT_TRUE(scene.r.Frame().shadows.empty());
}
