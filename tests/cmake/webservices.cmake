orvane_test(NAME feedback_panel_test SOURCES web/FeedbackPanelTest.cpp LIBS orvane_core_test_support orvane_web orvane_platform_mail)
target_compile_definitions(feedback_panel_test PRIVATE SMTP_SERVER_SCRIPT="${CMAKE_CURRENT_SOURCE_DIR}/web/smtp_server.py")
orvane_test(NAME online_music_window_test SOURCES web/OnlineMusicWindowTest.cpp
  LIBS orvane_core_test_support orvane_web orvane_web_music orvane_loopback_http)
if(ORVANE_SANITIZE)
  # Chromium inside Qt WebEngine frees some objects through a base of another size; that is the
  # engine's own, not ours.
  set_property(TEST online_music_window_test APPEND PROPERTY ENVIRONMENT "ASAN_OPTIONS=new_delete_type_mismatch=0")
endif()
