# Helpers that keep every folder's CMakeLists.txt to a few lines.
#
#   vm_library(<target> DEPS <libraries...>)
#     one static library from the folder's own *.cpp/*.h/*.ui/*.qrc files
#   vm_tests(<target> DEPS <libraries...>)
#     one GoogleTest program from the folder's tests/*.cpp, registered with CTest
#   vm_benchmark(<target> SOURCES <files...> DEPS <libraries...>)
#     one Google Benchmark program (not run by CTest)
#
# Project libraries (names beginning "vm_") are linked once every folder has
# been read, and only when that folder exists yet, so a folder may name the
# libraries it will use before they are written.

function(vm_link_existing target scope)
  set(deps)
  foreach(dep IN LISTS ARGN)
    if(NOT dep MATCHES "^vm_" OR TARGET ${dep})
      list(APPEND deps ${dep})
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
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB all CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.ui ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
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
  add_test(NAME ${target} COMMAND ${target})
  set_tests_properties(${target} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8" TIMEOUT 900)
endfunction()

function(vm_benchmark target)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${target} ${A_SOURCES})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_link_libraries(${target} PRIVATE benchmark::benchmark)
  vm_defer_link(${target} PRIVATE ${A_DEPS})
endfunction()
