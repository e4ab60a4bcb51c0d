orvane_test(NAME feedback_panel_test SOURCES sections/FeedbackPanelTest.cpp LIBS orvane_core_test_support orvane_sections orvane_platform_mail)
target_compile_definitions(feedback_panel_test PRIVATE SMTP_SERVER_SCRIPT="${CMAKE_CURRENT_SOURCE_DIR}/sections/smtp_server.py")
# The music window itself, in this process; the engine's helpers cannot set up their sandbox as root.
orvane_test(NAME online_music_window_test SOURCES sections/OnlineMusicWindowTest.cpp
  LIBS orvane_music_window orvane_loopback_http)
set_property(TEST online_music_window_test APPEND PROPERTY ENVIRONMENT "QTWEBENGINE_DISABLE_SANDBOX=1")

# The main program's side of the music program, against stand-ins of this build and of another one.
foreach(build IN ITEMS this other)
  add_executable(stand_in_music_program_${build} sections/StandInMusicProgram.cpp)
  target_link_libraries(stand_in_music_program_${build} PRIVATE orvane_music_program)
endforeach()
target_compile_definitions(stand_in_music_program_this PRIVATE ORVANE_BUILD_MARK="${ORVANE_BUILD_MARK}")
target_compile_definitions(stand_in_music_program_other PRIVATE ORVANE_BUILD_MARK="0.0.0")
orvane_test(NAME music_program_test SOURCES sections/MusicProgramTest.cpp
  LIBS orvane_core_test_support orvane_sections orvane_music_link)
target_compile_definitions(music_program_test PRIVATE
  STAND_IN_MUSIC_PROGRAM="$<TARGET_FILE:stand_in_music_program_this>"
  OTHER_BUILD_MUSIC_PROGRAM="$<TARGET_FILE:stand_in_music_program_other>"
  MUSIC_PROGRAM="$<TARGET_FILE:orvane-music>")
add_dependencies(music_program_test stand_in_music_program_this stand_in_music_program_other orvane-music)

# The music window kept within the work area, as the music program places it.
orvane_test(NAME music_screen_fit_test SOURCES sections/MusicScreenFitTest.cpp LIBS orvane_music_program Qt6::Test)

if(ORVANE_SANITIZE)
  # Chromium inside Qt WebEngine frees some objects through a base of another size; that is the
  # engine's own, not ours.
  set_property(TEST online_music_window_test APPEND PROPERTY ENVIRONMENT "ASAN_OPTIONS=new_delete_type_mismatch=0")
endif()
