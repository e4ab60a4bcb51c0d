# Writers of the account file in other processes: killed in the middle of the first start, and two
# at once.
add_executable(account_file_writer core/AccountFileWriter.cpp)
target_link_libraries(account_file_writer PRIVATE orvane_core orvane_platform_testing)
orvane_test(NAME account_file_processes_test SOURCES core/AccountFileProcessesTest.cpp LIBS orvane_core_test_support)
target_compile_definitions(account_file_processes_test PRIVATE
  ACCOUNT_FILE_WRITER="$<TARGET_FILE:account_file_writer>")
add_dependencies(account_file_processes_test account_file_writer)
