# The scripts configure, build and test only through CMakePresets.json, so a configuration has
# one definition: every preset a script names exists, and no script spells a configuration
# out by hand. Run with -DSOURCE=<the source tree>.
execute_process(COMMAND ${CMAKE_COMMAND} --list-presets=all WORKING_DIRECTORY ${SOURCE}
                OUTPUT_VARIABLE listed ERROR_VARIABLE problem RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "the presets do not read: ${problem}")
endif()

set(faults "")
foreach(script test run bench)
  file(READ ${SOURCE}/scripts/${script} text)
  if(text MATCHES "cmake +-S|-DAERORIG_|-DCMAKE_BUILD_TYPE|ctest +--output-on-failure")
    string(APPEND faults "scripts/${script} spells a configuration out instead of naming its preset\n")
  endif()
  string(REGEX MATCHALL "--preset +[a-z-]+" uses "${text}")
  if(NOT uses)
    string(APPEND faults "scripts/${script} names no preset\n")
  endif()
  foreach(use IN LISTS uses)
    string(REGEX REPLACE "--preset +" "" name "${use}")
    if(NOT listed MATCHES "\"${name}\"")
      string(APPEND faults "scripts/${script} names the preset ${name}, which CMakePresets.json lacks\n")
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "${faults}")
endif()
