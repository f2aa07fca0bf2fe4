# One static library per source folder (its sub-folders by domain included), one GoogleTest
# executable per library, one benchmark program per bench folder.

set(AERORIG_SRC ${CMAKE_SOURCE_DIR}/src)

# aerorig_library(<name> <folder under src/> [MODULE] DEPS <targets...> TEST_DEPS <targets...>
#                 LOADS <modules...>)
# Tests in tests/<folder>/ (and below) become test_<name>, registered with CTest. MODULE makes
# a module that a library opens at run time instead, named in that library's LOADS. A sub-folder
# that is a library of its own belongs to that library alone, so the targets are made once
# every library is declared (at the end of the top-level CMakeLists.txt).
function(aerorig_library name folder)
  get_property(names GLOBAL PROPERTY AERORIG_LIBRARIES)
  if(NOT names)
    cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL aerorig_make_libraries)
  endif()
  set_property(GLOBAL APPEND PROPERTY AERORIG_LIBRARIES ${name})
  set_property(GLOBAL PROPERTY AERORIG_FOLDER_${name} ${folder})
  set_property(GLOBAL PROPERTY AERORIG_ARGS_${name} ${ARGN})
endfunction()

function(aerorig_make_libraries)
  get_property(names GLOBAL PROPERTY AERORIG_LIBRARIES)
  foreach(name IN LISTS names)
    get_property(folder GLOBAL PROPERTY AERORIG_FOLDER_${name})
    get_property(args GLOBAL PROPERTY AERORIG_ARGS_${name})
    set(nested "")
    foreach(other IN LISTS names)
      get_property(other_folder GLOBAL PROPERTY AERORIG_FOLDER_${other})
      if(other_folder MATCHES "^${folder}/")
        list(APPEND nested ${other_folder})
      endif()
    endforeach()
    aerorig_make_library(${name} ${folder} "${nested}" ${args})
  endforeach()
endfunction()

function(aerorig_make_library name folder nested)
  cmake_parse_arguments(ARG "MODULE" "" "DEPS;TEST_DEPS;LOADS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${AERORIG_SRC}/${folder}/*.cpp)
  file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
  foreach(sub IN LISTS nested)
    list(FILTER sources EXCLUDE REGEX "^${AERORIG_SRC}/${sub}/")
    list(FILTER test_sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/tests/${sub}/")
  endforeach()
  if(ARG_MODULE)
    # Only its entry point is seen from outside, so nothing in it binds to the program's own
    # copies of the same names. Its tests are those of the library that loads it.
    add_library(${name} MODULE ${sources})
    set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    # What it calls of ours must be in it: the program's symbols are not there for it at run time.
    target_link_options(${name} PRIVATE -Wl,-z,defs)
    target_include_directories(${name} PRIVATE ${AERORIG_SRC})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    return()
  endif()
  if(sources)
    add_library(${name} ${AERORIG_LIBRARY_KIND} ${sources})
    set(scope PUBLIC)
  else()
    # A folder of interfaces only (a system whose implementation lands later).
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} ${AERORIG_SRC})
  target_link_libraries(${name} ${scope} ${ARG_DEPS})
  if(ARG_LOADS)
    # Built with the library, so every program that links it finds its modules.
    add_dependencies(${name} ${ARG_LOADS})
    target_link_libraries(${name} ${scope} ${CMAKE_DL_LIBS})
  endif()

  if(AERORIG_TESTS)
    if(test_sources)
      add_executable(test_${name} ${test_sources})
      target_include_directories(test_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
      target_compile_options(test_${name} PRIVATE ${AERORIG_DRIVER_OPTIONS})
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

# aerorig_bench(<folder under bench/> [NO_ALLOCATION_COUNTER] DEPS <targets...>) builds
# bench_<folder>. NO_ALLOCATION_COUNTER: a program that counts no allocations and runs many
# threads keeps the plain allocator, as the counter's one shared count would be fought over by
# every thread and slow down what the program measures.
function(aerorig_bench folder)
  cmake_parse_arguments(ARG "NO_ALLOCATION_COUNTER" "" "DEPS" ${ARGN})
  if(NOT AERORIG_BENCH)
    return()
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  # One allocation counter for every benchmark program.
  if(NOT ARG_NO_ALLOCATION_COUNTER)
    list(APPEND sources ${CMAKE_SOURCE_DIR}/bench/AllocationCounter.cpp)
  endif()
  add_executable(bench_${folder} ${sources})
  target_include_directories(bench_${folder} PRIVATE ${CMAKE_SOURCE_DIR}/bench)
  target_compile_options(bench_${folder} PRIVATE ${AERORIG_DRIVER_OPTIONS})
  target_link_libraries(bench_${folder} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
