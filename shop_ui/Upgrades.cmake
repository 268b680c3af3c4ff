# The upgrade data, levels and hooks of shop_ui/, kept apart from the screen
# sources that shop_ui/CMakeLists.txt lists.
target_sources(game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/UpgradeData.cpp ${CMAKE_CURRENT_LIST_DIR}/UpgradeHook.cpp
                            ${CMAKE_CURRENT_LIST_DIR}/UpgradeManager.cpp)
