# Version texts, downloads, signed updates and the updater.
add_library(orvane_loopback_http STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/support/LoopbackHttpServer.h ${CMAKE_CURRENT_SOURCE_DIR}/support/LoopbackHttpServer.cpp)
target_link_libraries(orvane_loopback_http PUBLIC orvane_test_main Qt6::Network)

orvane_test(NAME http_get_test SOURCES platform/HttpGetTest.cpp LIBS orvane_loopback_http)

add_library(orvane_download_test_support STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/sections/DownloadFixture.h ${CMAKE_CURRENT_SOURCE_DIR}/sections/DownloadFixture.cpp)
target_link_libraries(orvane_download_test_support PUBLIC orvane_loopback_http orvane_download Qt6::Test)

orvane_test(NAME download_window_test SOURCES sections/DownloadWindowTest.cpp LIBS orvane_download_test_support)
orvane_test(NAME software_info_test SOURCES sections/SoftwareInfoPanelTest.cpp
  LIBS orvane_core_test_support orvane_loopback_http orvane_sections Qt6::Test)

# The real updater replaces a signed stand-in main program served from 127.0.0.1, which then runs.
add_test(NAME updater_e2e
  COMMAND xvfb-run -a -s "-screen 0 1280x800x24" ${CMAKE_CURRENT_SOURCE_DIR}/e2e/updater_e2e.sh
          $<TARGET_FILE:orvane_updater_program> ${CMAKE_SOURCE_DIR}/scripts/sign-release)
set_tests_properties(updater_e2e PROPERTIES TIMEOUT 120 RESOURCE_LOCK xvfb ENVIRONMENT "ORVANE_INI=$<TARGET_FILE:orvane_ini>")
orvane_test(NAME updater_program_test SOURCES updater/UpdaterProgramTest.cpp LIBS orvane_loopback_http orvane_updater Qt6::Test)

# Signed statements, versions, and an install killed after each of its steps.
add_executable(release_install_child sections/ReleaseInstallChild.cpp)
target_link_libraries(release_install_child PRIVATE orvane_platform)
orvane_test(NAME release_signature_test SOURCES sections/ReleaseSignatureTest.cpp LIBS orvane_platform)
target_compile_definitions(release_signature_test PRIVATE RELEASE_INSTALL_CHILD="$<TARGET_FILE:release_install_child>")
add_dependencies(release_signature_test release_install_child)
