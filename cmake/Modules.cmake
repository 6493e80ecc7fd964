# Helpers that keep each folder's CMakeLists.txt to one line.
#
#   project_library(<target> DEPS <libs...>)
#       A static library of every .cpp below the current folder.
#   project_test(<target> DEPS <libs...>)
#       A GoogleTest executable of every .cpp below the current folder, registered with CTest.
#   project_benchmark(<target> DEPS <libs...>)
#       A Google Benchmark executable of every .cpp below the current folder; CTest runs it once briefly.

set(PROJECT_ROOT ${CMAKE_SOURCE_DIR})

function(project_library target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    # Headers only, for now or for good.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_ROOT})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS} Threads::Threads)
    return()
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_ROOT})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} Threads::Threads)
endfunction()

function(project_test target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    message(STATUS "${target}: no sources yet")
    return()
  endif()
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE ${PROJECT_ROOT})
  # The shared main sets the test environment (headless video and audio, PROJECT_ROOT): test discovery
  # cannot pass more than one environment variable through its properties.
  target_sources(${target} PRIVATE ${PROJECT_ROOT}/tests/support/TestMain.cc)
  set_source_files_properties(${PROJECT_ROOT}/tests/support/TestMain.cc PROPERTIES
    LANGUAGE CXX COMPILE_DEFINITIONS "PROJECT_ROOT_DIR=\"${PROJECT_ROOT}\"")
  # engine_core for the reset that precedes every test.
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} engine_core GTest::gtest GTest::gmock Threads::Threads)
  # Labelled with the program's name, so a run can pick programs (ctest -L).
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${PROJECT_ROOT}
    PROPERTIES LABELS ${target})
endfunction()

function(project_benchmark target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE ${PROJECT_ROOT})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main Threads::Threads)
  add_test(NAME ${target}.smoke COMMAND ${target} --benchmark_min_time=0.001 WORKING_DIRECTORY ${PROJECT_ROOT})
  set_tests_properties(${target}.smoke PROPERTIES LABELS bench
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;PROJECT_ROOT=${PROJECT_ROOT}")
endfunction()

# Adds every immediate or nested sub-folder that has its own CMakeLists.txt, so a new module needs
# no edit of its parent.
function(add_child_folders)
  file(GLOB_RECURSE lists RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  list(SORT lists)
  set(added "")
  foreach(l ${lists})
    get_filename_component(dir ${l} DIRECTORY)
    # Skip folders nested inside one already added: that folder adds its own children.
    set(nested FALSE)
    foreach(a ${added})
      string(FIND "${dir}/" "${a}/" pos)
      if(pos EQUAL 0)
        set(nested TRUE)
      endif()
    endforeach()
    if(NOT nested)
      add_subdirectory(${dir})
      list(APPEND added ${dir})
    endif()
  endforeach()
endfunction()
