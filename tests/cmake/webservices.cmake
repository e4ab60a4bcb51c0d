orvane_test(NAME feedback_panel_test SOURCES web/FeedbackPanelTest.cpp LIBS orvane_core_test_support orvane_web)
target_compile_definitions(feedback_panel_test PRIVATE SMTP_SERVER_SCRIPT="${CMAKE_CURRENT_SOURCE_DIR}/web/smtp_server.py")
orvane_test(NAME online_music_window_test SOURCES web/OnlineMusicWindowTest.cpp
  LIBS orvane_core_test_support orvane_web orvane_web_music)
