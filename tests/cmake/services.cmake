orvane_test(NAME services_test SOURCES platform/ServicesTest.cpp LIBS orvane_platform)

# Hotkeys need a real X server: the test runs inside its own Xvfb and presses keys with xdotool.
add_executable(hotkeys_e2e_test e2e/HotkeysE2eTest.cpp)
target_link_libraries(hotkeys_e2e_test PRIVATE orvane_test_main orvane_platform PkgConfig::XCB)
add_test(NAME hotkeys_e2e COMMAND xvfb-run -a -s "-screen 0 1024x768x24" $<TARGET_FILE:hotkeys_e2e_test>)
set_tests_properties(hotkeys_e2e PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb" TIMEOUT 300 RESOURCE_LOCK xvfb)

# The modules the program loads at first use, as built into the program folder.
orvane_test(NAME program_modules_test SOURCES platform/ProgramModulesTest.cpp LIBS orvane_platform Qt6::Test)
# The same modules built as another release, which the program must refuse.
set(other_build_dir ${CMAKE_CURRENT_BINARY_DIR}/other-build)
orvane_release_modules(SUFFIX _of_other_build VERSION 0.0.1 PROGRAM_DIR ${other_build_dir})
# And as another build of this very version.
set(twin_build_dir ${CMAKE_CURRENT_BINARY_DIR}/twin-build)
orvane_release_modules(SUFFIX _of_twin_build VERSION ${ORVANE_DISPLAY_VERSION} BUILD_ID twin${ORVANE_BUILD_ID}
  PROGRAM_DIR ${twin_build_dir})
target_compile_definitions(program_modules_test PRIVATE ORVANE_PROGRAM_DIR="${ORVANE_PROGRAM_DIR}"
  ORVANE_DISPLAY_VERSION="${ORVANE_DISPLAY_VERSION}" ORVANE_BUILD_MARK="${ORVANE_BUILD_MARK}"
  OTHER_BUILD_MODULES="${other_build_dir}/modules/0.0.1"
  TWIN_BUILD_MODULES="${twin_build_dir}/modules/${ORVANE_DISPLAY_VERSION}")
add_dependencies(program_modules_test orvane_mail orvane_sound orvane_mail_of_other_build orvane_sound_of_other_build
  orvane_mail_of_twin_build orvane_sound_of_twin_build orvane-music)
orvane_exports_to_modules(program_modules_test)
# Each holds no copy of the program's classes, and the program exports all it needs of them.
add_test(NAME mail_module_symbols_test
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/sections/module_symbols_test.sh $<TARGET_FILE:Orvane> $<TARGET_FILE:orvane_mail>
          orvane::services::CurlMail orvane::services::Mail orvane::modules::MailModule orvane::services::composeMail
          orvane::services::isPlainMailAddress "orvane::services::(anonymous namespace)")
add_test(NAME sound_module_symbols_test
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/sections/module_symbols_test.sh $<TARGET_FILE:Orvane> $<TARGET_FILE:orvane_sound>
          orvane::services::QtSound orvane::services::Sound orvane::modules::SoundModule)
