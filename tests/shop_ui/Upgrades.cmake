# Tests of the upgrade data, levels and hooks of shop_ui/, kept apart from the
# screen tests that tests/shop_ui/CMakeLists.txt lists.
coinboard_test(test_upgrades ${CMAKE_CURRENT_LIST_DIR}/UpgradeDataTest.cpp ${CMAKE_CURRENT_LIST_DIR}/UpgradeEventsTest.cpp)
target_link_libraries(test_upgrades PRIVATE game)
target_compile_definitions(test_upgrades PRIVATE COINBOARD_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
