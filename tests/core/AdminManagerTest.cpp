/*
 * Checks that the administrator's level settings outlive a session and take effect only while
 * administrator mode is on. A first session writes them to a shared store, and two later sessions
 * read them back, one in each mode.
 */
#include <gtest/gtest.h>

#include "core/AdminManager.h"
#include "tests/scenes/GameSession.h"

TEST(AdminManager, WritesEachSettingToTheStoreAndReadsThemBackOnlyInAdministratorMode) {
    auto storage = std::make_shared<StoreSnapshot>();
    {
        GameSession session(storage);
        session.data.adminSwitch.isInAdminMode = true;
        session.Start();
        AdminManager& admin = session.Find<AdminManager>("AdminManager");
        admin.SetLoadAdminSpecifiedLevel(true);
        admin.SetAdminSpecifiedLevel(12);
        admin.SetKeepLoadingAdminSpecifiedLevel(true);
    }
    // The mode is chosen before the start. The administrator session runs first and proves that
    // the values were saved, so the defaults in the second come from the mode, not from an empty
    // store.
    for (bool adminMode : {true, false}) {
        GameSession session(storage);
        session.data.adminSwitch.isInAdminMode = adminMode;
        session.Start();
        const AdminManager& admin = session.Find<AdminManager>("AdminManager");
        EXPECT_EQ(admin.loadAdminSpecifiedLevel(), adminMode);
        EXPECT_EQ(admin.adminSpecifiedLevel(), adminMode ? 12 : 0);
        EXPECT_EQ(admin.keepLoadingAdminSpecifiedLevel(), adminMode);
    }
}
