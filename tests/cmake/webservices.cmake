orvane_test(NAME feedback_panel_test SOURCES sections/FeedbackPanelTest.cpp LIBS orvane_core_test_support orvane_sections orvane_platform_mail)
target_compile_definitions(feedback_panel_test PRIVATE SMTP_SERVER_SCRIPT="${CMAKE_CURRENT_SOURCE_DIR}/sections/smtp_server.py")
orvane_test(NAME online_music_window_test SOURCES sections/OnlineMusicWindowTest.cpp
  LIBS orvane_core_test_support orvane_sections orvane_music_window orvane_loopback_http)

# The music window's plugin loader, against stand-in plugins of this build and of another one.
foreach(build IN ITEMS this other)
  add_library(stand_in_music_plugin_${build} MODULE sections/StandInMusicPlugin.cpp)
  target_include_directories(stand_in_music_plugin_${build} PRIVATE ${PROJECT_SOURCE_DIR}/sections)
  target_link_libraries(stand_in_music_plugin_${build} PRIVATE Qt6::Widgets)
endforeach()
target_compile_definitions(stand_in_music_plugin_this PRIVATE ORVANE_DISPLAY_VERSION="${ORVANE_DISPLAY_VERSION}")
target_compile_definitions(stand_in_music_plugin_other PRIVATE ORVANE_DISPLAY_VERSION="0.0.0")
orvane_test(NAME music_plugin_loader_test SOURCES sections/MusicPluginLoaderTest.cpp LIBS orvane_sections)
target_compile_definitions(music_plugin_loader_test PRIVATE
  STAND_IN_PLUGIN="$<TARGET_FILE:stand_in_music_plugin_this>"
  OTHER_BUILD_PLUGIN="$<TARGET_FILE:stand_in_music_plugin_other>")
add_dependencies(music_plugin_loader_test stand_in_music_plugin_this stand_in_music_plugin_other)

# The plugin holds no copy of the program's classes, and the program exports all it needs of them.
add_test(NAME music_plugin_symbols_test
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/sections/module_symbols_test.sh $<TARGET_FILE:Orvane> $<TARGET_FILE:orvane_music>
          orvane::web::OnlineMusicWindow orvane::web::OnlineMusicPlugin orvane::web::MusicWindowPlugin
          "orvane::web::(anonymous namespace)")
if(ORVANE_SANITIZE)
  # Chromium inside Qt WebEngine frees some objects through a base of another size; that is the
  # engine's own, not ours.
  set_property(TEST online_music_window_test APPEND PROPERTY ENVIRONMENT "ASAN_OPTIONS=new_delete_type_mismatch=0")
endif()
