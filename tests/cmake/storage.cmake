# Whole-file reads, file locks, temporary files of atomic writes, and writers killed halfway.
orvane_test(NAME FilesTest SOURCES platform/FilesTest.cpp LIBS orvane_platform orvane_resources)
