# One static library per source folder (its sub-folders by domain included), one GoogleTest
# executable per library, one benchmark program per bench folder.

set(AERORIG_SRC ${CMAKE_SOURCE_DIR}/src)

# aerorig_library(<name> <folder under src/> DEPS <targets...>)
# Tests in tests/<folder>/ (and below) become test_<name>, registered with CTest.
# The libraries are made once every folder is known: a sub-folder that is a library of its
# own belongs to that library alone, and its tests to that library's test program.
function(aerorig_library name folder)
  set_property(GLOBAL APPEND PROPERTY AERORIG_LIBRARIES ${name})
  set_property(GLOBAL PROPERTY AERORIG_FOLDER_${name} ${folder})
  set_property(GLOBAL PROPERTY AERORIG_ARGS_${name} "${ARGN}")
  get_property(deferred GLOBAL PROPERTY AERORIG_DEFERRED)
  if(NOT deferred)
    set_property(GLOBAL PROPERTY AERORIG_DEFERRED TRUE)
    cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _aerorig_make_libraries)
  endif()
endfunction()

# The files of `root`/`folder`, less those of the sub-folders that are libraries themselves.
function(_aerorig_own_files out root folder)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${root}/${folder}/*.cpp)
  get_property(libraries GLOBAL PROPERTY AERORIG_LIBRARIES)
  foreach(other IN LISTS libraries)
    get_property(sub GLOBAL PROPERTY AERORIG_FOLDER_${other})
    string(FIND "${sub}" "${folder}/" at)
    if(at EQUAL 0)
      list(FILTER files EXCLUDE REGEX "^${root}/${sub}/")
    endif()
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

function(_aerorig_make_libraries)
  get_property(libraries GLOBAL PROPERTY AERORIG_LIBRARIES)
  foreach(name IN LISTS libraries)
    get_property(folder GLOBAL PROPERTY AERORIG_FOLDER_${name})
    get_property(args GLOBAL PROPERTY AERORIG_ARGS_${name})
    _aerorig_make_library(${name} ${folder} ${args})
  endforeach()
endfunction()

function(_aerorig_make_library name folder)
  cmake_parse_arguments(ARG "" "" "DEPS;TEST_DEPS" ${ARGN})
  _aerorig_own_files(sources ${AERORIG_SRC} ${folder})
  if(sources)
    add_library(${name} STATIC ${sources})
    set(scope PUBLIC)
  else()
    # A folder of interfaces only (a system whose implementation lands later).
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} ${AERORIG_SRC})
  target_link_libraries(${name} ${scope} ${ARG_DEPS})

  if(AERORIG_TESTS)
    _aerorig_own_files(test_sources ${CMAKE_SOURCE_DIR}/tests ${folder})
    if(test_sources)
      add_executable(test_${name} ${test_sources})
      target_include_directories(test_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
      target_link_libraries(test_${name} PRIVATE ${name} ${ARG_TEST_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
      gtest_discover_tests(test_${name}
        TEST_PREFIX "${name}."
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
        PROPERTIES ENVIRONMENT "AERORIG_DATA_DIR=${CMAKE_BINARY_DIR}/testdata/${name}" TIMEOUT 120)
    endif()
  endif()
endfunction()

# aerorig_bench(<folder under bench/> DEPS <targets...>) builds bench_<folder>.
function(aerorig_bench folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  if(NOT AERORIG_BENCH)
    return()
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  # One allocation counter for every benchmark program.
  add_executable(bench_${folder} ${sources} ${CMAKE_SOURCE_DIR}/bench/AllocationCounter.cpp)
  target_include_directories(bench_${folder} PRIVATE ${CMAKE_SOURCE_DIR}/bench)
  target_link_libraries(bench_${folder} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
