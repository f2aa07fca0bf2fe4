# One static library per source folder (its sub-folders by domain included), one GoogleTest
# executable per library, one benchmark program per bench folder.

set(AERORIG_SRC ${CMAKE_SOURCE_DIR}/src)

# aerorig_library(<name> <folder under src/> DEPS <targets...>)
# Tests in tests/<folder>/ (and below) become test_<name>, registered with CTest.
function(aerorig_library name folder)
  cmake_parse_arguments(ARG "" "" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${AERORIG_SRC}/${folder}/*.cpp)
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
    file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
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
