# Whole-program optimisation for the speed builds: link-time optimisation and profile feedback
# from a training run of an instrumented build (scripts/run and scripts/bench), and code for
# this processor (scripts/bench only: a player's build runs on any x86-64). None changes what
# the code computes: no fast-math, no contraction beyond the defaults.
#
#   -DAERORIG_LTO=ON  [-DAERORIG_LTO_JOBS=N]            N link-time jobs (default: one a core)
#   -DAERORIG_NATIVE=ON                                    for this machine's processor only
#   -DAERORIG_PROFILE=generate -DAERORIG_PROFILE_DIR=DIR   instrumented; runs write DIR
#   -DAERORIG_PROFILE=use      -DAERORIG_PROFILE_DIR=DIR   optimised with what DIR holds

option(AERORIG_LTO "Link-time optimisation" OFF)
option(AERORIG_NATIVE "Code for the building machine's processor" OFF)
set(AERORIG_PROFILE "" CACHE STRING "Profile feedback: empty, generate or use")
set_property(CACHE AERORIG_PROFILE PROPERTY STRINGS "" generate use)
set(AERORIG_PROFILE_DIR "" CACHE PATH "Where the profile feedback is written and read")

if(AERORIG_LTO)
  include(CheckIPOSupported)
  check_ipo_supported(RESULT lto_supported OUTPUT lto_output LANGUAGES CXX)
  if(NOT lto_supported)
    message(FATAL_ERROR "AERORIG_LTO: the compiler cannot optimise at link time: ${lto_output}")
  endif()
  set(CMAKE_INTERPROCEDURAL_OPTIMIZATION ON)
  # On a shared machine the link's optimisation can be held to as many jobs as the compiles.
  set(AERORIG_LTO_JOBS "auto" CACHE STRING "Link-time optimisation jobs of one link: a number or auto")
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_link_options(-flto=${AERORIG_LTO_JOBS})
  endif()
  # GCC names the temporaries in a coroutine's frame per translation unit, so the same
  # template coroutine's frame reads as two different types once every unit is seen together
  # (GCC bug 101118). Builds without LTO never make this check.
  add_link_options(-Wno-odr)
endif()

# Nothing reads errno after maths, so a square root stays one instruction on any processor
# instead of a call; no result changes for it.
add_compile_options(-fno-math-errno)

if(AERORIG_NATIVE)
  # A fused multiply-add rounds once where the plain code rounds twice: the newer instructions
  # may be used, but never to change a result.
  add_compile_options(-march=native -ffp-contract=off)
endif()

if(AERORIG_PROFILE)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    message(FATAL_ERROR "AERORIG_PROFILE: profile feedback is set up for GCC only")
  endif()
  if(NOT AERORIG_PROFILE_DIR)
    message(FATAL_ERROR "AERORIG_PROFILE needs AERORIG_PROFILE_DIR")
  endif()
  # Profiles are named by object path below the build folder, so the instrumented build and
  # the optimised one can live in different folders.
  set(profile_names -fprofile-prefix-path=${CMAKE_BINARY_DIR})
  if(AERORIG_PROFILE STREQUAL "generate")
    add_compile_options(-fprofile-generate=${AERORIG_PROFILE_DIR} ${profile_names} -fprofile-update=single)
    add_link_options(-fprofile-generate=${AERORIG_PROFILE_DIR})
  elseif(AERORIG_PROFILE STREQUAL "use")
    if(NOT IS_DIRECTORY ${AERORIG_PROFILE_DIR})
      message(FATAL_ERROR "AERORIG_PROFILE=use: no profile at ${AERORIG_PROFILE_DIR}; run an instrumented build first")
    endif()
    # Code the training never ran (the benchmarks' own, error paths) is optimised as without
    # feedback rather than for size. The counters are not atomic, so code that ran on several
    # threads at once can come back with counts that do not add up; they are smoothed, not fatal.
    add_compile_options(-fprofile-use=${AERORIG_PROFILE_DIR} ${profile_names} -fprofile-partial-training
                        -fprofile-correction -Wno-missing-profile)
  else()
    message(FATAL_ERROR "AERORIG_PROFILE must be empty, generate or use, not '${AERORIG_PROFILE}'")
  endif()
endif()
