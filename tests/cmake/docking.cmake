# Edge docking of the real program under Openbox, which keeps windows on screen.
orvane_program_e2e(NAME docking_openbox_e2e SCREEN 1600x1000)

# A screen lower than the main window (scale factor 2 on 1600 x 1000): every button is reached by mouse.
orvane_program_e2e(NAME scaled_screen_e2e SCREEN 1600x1000)
