# Every source file under the given folders belongs to the library, so adding a
# class never means editing a build file.
function(corvane_glob_sources out)
  set(_all)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE _found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND _all ${_found})
  endforeach()
  set(${out} ${_all} PARENT_SCOPE)
endfunction()

# What a test program needs to use tests/support: its include root, and where
# tests/data lies when the program runs on its own.
function(corvane_use_test_support target)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${target}
    PRIVATE CORVANE_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
endfunction()

# One test program per folder. CTest runs every test in a process of its own;
# the program run directly runs them all in one, and passes that way too.
function(corvane_add_tests name)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE _tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_executable(${name} ${_tests} ${CORVANE_SANITIZER_DEFAULTS})
  target_link_libraries(${name}
    PRIVATE Corvane::BuildFlags ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  corvane_use_test_support(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "CORVANE_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data")
endfunction()

# With CORVANE_FUZZ a library is instrumented too, so the fuzzer sees which of
# its branches an input reaches and the sanitizers watch every byte it reads.
function(corvane_fuzz_instrument target)
  if(CORVANE_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link ${CORVANE_FUZZ_SANITIZERS})
    target_link_options(${target} PRIVATE ${CORVANE_FUZZ_SANITIZERS})
  endif()
endfunction()

# Every public header of the libraries in the given folders of src compiles on
# its own: one source file per header that includes nothing else.
function(corvane_add_header_check name)
  cmake_parse_arguments(H "" "" "FOLDERS;LIBS" ${ARGN})
  set(_headers)
  foreach(folder IN LISTS H_FOLDERS)
    file(GLOB_RECURSE _found CONFIGURE_DEPENDS RELATIVE "${PROJECT_SOURCE_DIR}/src"
      "${PROJECT_SOURCE_DIR}/src/${folder}/*.h")
    list(APPEND _headers ${_found})
  endforeach()
  set(_sources)
  foreach(header IN LISTS _headers)
    string(MAKE_C_IDENTIFIER "${header}" _id)
    set(_source "${CMAKE_CURRENT_BINARY_DIR}/${name}/${_id}.cpp")
    file(CONFIGURE OUTPUT "${_source}" CONTENT "#include \"${header}\"\n")
    list(APPEND _sources "${_source}")
  endforeach()
  add_library(${name} OBJECT ${_sources})
  target_link_libraries(${name} PRIVATE Corvane::BuildFlags ${H_LIBS})
endfunction()
