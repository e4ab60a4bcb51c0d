# Edge docking of the real program under Openbox, which keeps windows on screen.
orvane_program_e2e(NAME docking_openbox_e2e SCREEN 1600x1000)

# A screen lower than the main window (scale factor 2 on 1600 x 1000): every button is reached by mouse.
orvane_program_e2e(NAME scaled_screen_e2e SCREEN 1600x1000)

# The skinned windows at scale 2: drawn at the screen's pixel density, shaped in their own pixels.
add_test(NAME skinned_window_x11_scaled
  COMMAND xvfb-run -a -s "-screen 0 1024x768x24" $<TARGET_FILE:skinned_window_x11_test>)
set_tests_properties(skinned_window_x11_scaled PROPERTIES RESOURCE_LOCK xvfb TIMEOUT 120
  ENVIRONMENT "QT_QPA_PLATFORM=xcb;QT_SCALE_FACTOR=2")

# Docking beside a panel that reserves the right edge (trayer with a strut): at the panel, and back.
orvane_program_e2e(NAME docking_work_area_e2e SCREEN 800x600)
