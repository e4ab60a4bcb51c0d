# Version texts, downloads, signed updates and the updater.
add_library(orvane_loopback_http STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/support/LoopbackHttpServer.h ${CMAKE_CURRENT_SOURCE_DIR}/support/LoopbackHttpServer.cpp)
target_link_libraries(orvane_loopback_http PUBLIC orvane_test_main Qt6::Network)

orvane_test(NAME http_get_test SOURCES platform/HttpGetTest.cpp LIBS orvane_loopback_http)

add_library(orvane_download_test_support STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/sections/DownloadFixture.h ${CMAKE_CURRENT_SOURCE_DIR}/sections/DownloadFixture.cpp)
target_link_libraries(orvane_download_test_support PUBLIC orvane_loopback_http orvane_download Qt6::Test)

# A release installed by a process killed after each of its steps.
add_executable(release_download_child sections/ReleaseDownloadChild.cpp)
target_link_libraries(release_download_child PRIVATE orvane_download orvane_loopback_http)
orvane_test(NAME download_window_test SOURCES sections/DownloadWindowTest.cpp LIBS orvane_download_test_support)
target_compile_definitions(download_window_test PRIVATE RELEASE_DOWNLOAD_CHILD="$<TARGET_FILE:release_download_child>")
add_dependencies(download_window_test release_download_child)
orvane_test(NAME software_info_test SOURCES sections/SoftwareInfoPanelTest.cpp
  LIBS orvane_core_test_support orvane_loopback_http orvane_sections Qt6::Test)

# The next release, for the upgrade's end-to-end test: this build's program and modules as the
# following version (the last number one up). Only the build's version file and the modules are
# compiled again; the program is this build's libraries linked anew.
string(REGEX MATCH "[0-9]+$" last_number "${ORVANE_DISPLAY_VERSION}")
math(EXPR next_number "${last_number} + 1")
string(REGEX REPLACE "[0-9]+$" "${next_number}" ORVANE_NEXT_VERSION "${ORVANE_DISPLAY_VERSION}")
set(next_release_dir ${CMAKE_BINARY_DIR}/next-release)
orvane_build_version(orvane_next_build_version ${ORVANE_NEXT_VERSION})
add_executable(orvane_next_release ${PROJECT_SOURCE_DIR}/app/main.cpp $<TARGET_OBJECTS:orvane_next_build_version>)
target_link_libraries(orvane_next_release PRIVATE orvane_app_sections)
orvane_exports_to_modules(orvane_next_release)
set_target_properties(orvane_next_release PROPERTIES OUTPUT_NAME Orvane RUNTIME_OUTPUT_DIRECTORY ${next_release_dir})
orvane_release_modules(SUFFIX _next VERSION ${ORVANE_NEXT_VERSION} PROGRAM_DIR ${next_release_dir})
orvane_music_program_for(orvane_music_next ${ORVANE_NEXT_VERSION} ${next_release_dir})
add_dependencies(orvane_next_release orvane_mail_next orvane_sound_next orvane_music_next)

# A release of this build is installed, the next one is published on 127.0.0.1 and installed through
# the real updater: the new program then runs with its own modules, and an updater killed on the way
# leaves a release that starts.
add_test(NAME release_upgrade_e2e
  COMMAND xvfb-run -a -s "-screen 0 1280x800x24" ${CMAKE_CURRENT_SOURCE_DIR}/e2e/release_upgrade_e2e.sh
          $<TARGET_FILE:Orvane> $<TARGET_FILE:orvane_next_release> $<TARGET_FILE:orvane_updater_program>
          $<TARGET_FILE:orvane_make_stores> ${CMAKE_SOURCE_DIR}/scripts/sign-release
          ${ORVANE_DISPLAY_VERSION} ${ORVANE_NEXT_VERSION} ${CMAKE_CURRENT_SOURCE_DIR}/sections/smtp_server.py)
set_tests_properties(release_upgrade_e2e PROPERTIES TIMEOUT 300 RESOURCE_LOCK xvfb
  ENVIRONMENT "ORVANE_INI=$<TARGET_FILE:orvane_ini>")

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
