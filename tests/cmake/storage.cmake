# Whole-file reads, file locks, temporary files of atomic writes, and writers killed halfway.
orvane_test(NAME FilesTest SOURCES platform/FilesTest.cpp LIBS orvane_platform orvane_resources)
orvane_test_uses_writers(FilesTest)
orvane_test(NAME InterruptedWritesTest SOURCES core/InterruptedWritesTest.cpp LIBS orvane_core)

# Settings files linked to /dev/zero: the real program reads them as empty or takes its failure path.
orvane_program_e2e(NAME device_links_e2e)
