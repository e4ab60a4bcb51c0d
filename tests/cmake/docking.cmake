# Edge docking of the real program under Openbox, which keeps windows on screen.
orvane_program_e2e(NAME docking_openbox_e2e SCREEN 1600x1000)
