# Helpers that keep every folder's CMakeLists.txt to a few lines.
#
#   vm_library(<target> [SUBDIRS <folders...>] DEPS <libraries...>)
#     one static library from the folder's own *.cpp/*.h/*.ui/*.qrc files
#     and those of the named subfolders
#   vm_tests(<target> DEPS <libraries...>)
#     one GoogleTest program from the folder's tests/*.cpp, each of its suites
#     registered with CTest on its own
#   vm_benchmark(<target> SOURCES <files...> DEPS <libraries...>)
#     one Google Benchmark program (not run by CTest)
#
#   vm_plan_folders(<folders...>)
#     the project's folders, in build order, before any is read
#
# Project libraries (names beginning "vm_") are linked once every folder has
# been read.  A folder may name the library of a planned folder that is not
# written yet (the folder's path with "/" as "_": reports/grid gives
# vm_reports_grid); that library is left out until the folder comes.  Any
# other vm_ name that is no target is a mistake and stops the configure.

# Where the tests keep their temporary files.  The databases the tests write
# sync each commit to their file: on a RAM-backed folder that costs nothing,
# on a disk that other work shares it sets the pace of the whole run.  The
# default is /dev/shm when it has room to spare (a whole run at once needs a
# few hundred MB); empty leaves the system's temporary folder.
if(NOT DEFINED VM_TEST_TMPDIR)
  set(vm_default_test_tmpdir "")
  if(IS_DIRECTORY /dev/shm)
    execute_process(COMMAND df --output=avail -k /dev/shm
                    OUTPUT_VARIABLE vm_shm_free ERROR_QUIET RESULT_VARIABLE vm_df_result)
    if(vm_df_result EQUAL 0 AND vm_shm_free MATCHES "([0-9]+)[ \t\r\n]*$"
       AND CMAKE_MATCH_1 GREATER_EQUAL 2097152)
      set(vm_default_test_tmpdir /dev/shm)
    endif()
  endif()
  set(VM_TEST_TMPDIR "${vm_default_test_tmpdir}" CACHE PATH
      "Temporary folder of the tests (empty: the system's)")
endif()

function(vm_plan_folders)
  set(planned)
  foreach(folder IN LISTS ARGN)
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${folder}/CMakeLists.txt)
      string(REPLACE "/" "_" library "vm_${folder}")
      list(APPEND planned ${library})
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY VM_PLANNED_LIBRARIES "${planned}")
endfunction()

function(vm_link_existing target scope)
  get_property(planned GLOBAL PROPERTY VM_PLANNED_LIBRARIES)
  set(deps)
  foreach(dep IN LISTS ARGN)
    if(TARGET ${dep} OR NOT dep MATCHES "^vm_")
      list(APPEND deps ${dep})
    elseif(NOT dep IN_LIST planned)
      message(FATAL_ERROR "${target} links ${dep}, which is neither a library of this project "
                          "nor the library of a planned folder not written yet")
    endif()
  endforeach()
  target_link_libraries(${target} ${scope} ${deps})
endfunction()

# Tests may open the reference files of the program folder, so they are built first.
function(vm_depend_on_refdata target)
  if(TARGET vm_refdata)
    add_dependencies(${target} vm_refdata)
  endif()
endfunction()

macro(vm_defer_link target scope)
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY \"${PROJECT_SOURCE_DIR}\" CALL vm_link_existing ${target} ${scope} ${ARGN})")
endmacro()

function(vm_library target)
  cmake_parse_arguments(A "" "" "DEPS;SUBDIRS" ${ARGN})
  set(dirs ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(sub ${A_SUBDIRS})
    list(APPEND dirs ${CMAKE_CURRENT_SOURCE_DIR}/${sub})
  endforeach()
  set(globs)
  foreach(dir ${dirs})
    list(APPEND globs ${dir}/*.cpp ${dir}/*.h ${dir}/*.ui ${dir}/*.qrc)
  endforeach()
  file(GLOB all CONFIGURE_DEPENDS ${globs})
  set(cpp ${all})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  if(cpp)
    add_library(${target} STATIC ${all})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    vm_defer_link(${target} PUBLIC ${A_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    vm_defer_link(${target} INTERFACE ${A_DEPS})
  endif()
endfunction()

function(vm_tests target)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h)
  if(NOT srcs)
    return()
  endif()
  add_executable(${target} ${srcs})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${target} PRIVATE vm_testing_main GTest::gtest GTest::gmock)
  vm_defer_link(${target} PRIVATE ${A_DEPS})
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY \"${PROJECT_SOURCE_DIR}\" CALL vm_depend_on_refdata ${target})")
  vm_register_test_suites(${target})
endfunction()

# One CTest entry per GoogleTest suite of the program, named
# "<program>.<suite>" and labelled with the program (ctest -L <program> runs
# them all).  The suites are listed by running the program once it is linked
# (cmake/VmTestSuites.cmake); until then CTest shows one failing entry that
# says the program is not built.
function(vm_register_test_suites target)
  set(environment "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
  if(VM_TEST_TMPDIR)
    list(APPEND environment "TMPDIR=${VM_TEST_TMPDIR}")
  endif()
  set(suites_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND}
      -D PROGRAM=$<TARGET_FILE:${target}>
      -D TARGET=${target}
      -D OUTPUT=${suites_file}
      -D WORKING_DIRECTORY=${CMAKE_CURRENT_BINARY_DIR}
      -D TIMEOUT=900
      "-DENVIRONMENT=${environment}"
      -P ${PROJECT_SOURCE_DIR}/cmake/VmTestSuites.cmake
    BYPRODUCTS ${suites_file}
    VERBATIM)
  file(WRITE ${include_file}
    "if(EXISTS [=[${suites_file}]=])\n"
    "  include([=[${suites_file}]=])\n"
    "else()\n"
    "  add_test([=[${target}_NOT_BUILT]=] [=[${target}_NOT_BUILT]=])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

function(vm_benchmark target)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${target} ${A_SOURCES})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_link_libraries(${target} PRIVATE benchmark::benchmark)
  vm_defer_link(${target} PRIVATE ${A_DEPS})
endfunction()
