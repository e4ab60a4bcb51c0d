# Runs the build's copy step for the deployment settings into a scratch folder: a new copy is
# readable and writable by its owner only; an existing file keeps its content and its mode.
# Arguments: -DSCRIPT=<CopyIfMissing.cmake> -DSOURCE=<orvane.conf> -DWORK=<scratch folder>
file(REMOVE_RECURSE "${WORK}")
set(target "${WORK}/program/orvane.conf")

function(mode_of file out)
  execute_process(COMMAND stat -c %a "${file}" OUTPUT_VARIABLE mode OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(${out} "${mode}" PARENT_SCOPE)
endfunction()

execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE=${SOURCE} -DTARGET=${target} -P ${SCRIPT} RESULT_VARIABLE result)
mode_of("${target}" mode)
if(NOT result EQUAL 0 OR NOT mode STREQUAL "600")
  message(FATAL_ERROR "a new copy has mode ${mode} (result ${result}), not 600")
endif()

file(WRITE "${target}" "[Account]\nFilePassword=installation\n")
file(CHMOD "${target}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ)
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE=${SOURCE} -DTARGET=${target} -P ${SCRIPT})
mode_of("${target}" mode)
file(READ "${target}" content)
if(NOT mode STREQUAL "640" OR NOT content MATCHES "installation")
  message(FATAL_ERROR "an existing file was changed: mode ${mode}, content ${content}")
endif()
file(REMOVE_RECURSE "${WORK}")
