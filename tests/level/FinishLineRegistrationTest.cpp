/*
 * Checks, through a running session, that the director knows a finish line from the line's first
 * frame until the level object above it is destroyed and one more frame has run.
 */
#include <gtest/gtest.h>

#include "level/FinishLine.h"
#include "tests/scenes/GameSession.h"

TEST(FinishLine, RegistersWithTheDirectorAndReadsEmptyOnceTheLevelIsGone) {
    GameSession session;
    session.Start();
    Object& level = session.headless.scene().Create("Level");
    FinishLine& line = session.headless.scene().Create("FinishLine", &level.transform()).AddComponent<FinishLine>();
    EXPECT_FALSE(session.director().finishLine) << "not before its first frame";
    session.headless.RunFrame();
    EXPECT_EQ(session.director().finishLine.get(), &line);
    session.headless.scene().Destroy(level);
    session.headless.RunFrame();
    EXPECT_FALSE(session.director().finishLine);
}
