# Test helpers shared by every test directory.
#
# GUI tests run headless: the offscreen Qt platform and a private runtime
# directory of mode 0700 inside the build tree. What Qt keeps of their file
# dialogs (QtProject.conf) goes into the build tree too, not the user's home.
set(TAVRO_TEST_RUNTIME_DIR ${CMAKE_BINARY_DIR}/xdg-runtime)
file(MAKE_DIRECTORY ${TAVRO_TEST_RUNTIME_DIR})
file(CHMOD ${TAVRO_TEST_RUNTIME_DIR} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

# The tests' temporary files (TMPDIR) go into a folder of the build tree that
# is made empty before them and must be empty after them: a test leaves
# nothing behind (a test's child process that ends without the test's clean-up
# included).
set(TAVRO_TEST_TEMP_DIR ${CMAKE_BINARY_DIR}/test-temp)
# Every test runs in this environment and requires the fixture
# tavro_test_temp, which makes and checks the temp folder.
set(TAVRO_TEST_ENVIRONMENT
  QT_QPA_PLATFORM=offscreen
  XDG_RUNTIME_DIR=${TAVRO_TEST_RUNTIME_DIR}
  XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/xdg-config
  TMPDIR=${TAVRO_TEST_TEMP_DIR})
foreach(step make check)
  add_test(NAME tests_temp_folder_${step}
    COMMAND ${CMAKE_COMMAND} -DSTEP=${step} -DFOLDER=${TAVRO_TEST_TEMP_DIR}
            -P ${CMAKE_CURRENT_LIST_DIR}/TestTempFolder.cmake)
endforeach()
set_tests_properties(tests_temp_folder_make PROPERTIES FIXTURES_SETUP tavro_test_temp)
set_tests_properties(tests_temp_folder_check PROPERTIES FIXTURES_CLEANUP tavro_test_temp)

# tavro_add_test(NAME <name> SOURCES <files...> LIBS <targets...> [GTEST])
# Builds one test executable and registers it with CTest under the headless
# environment. GTEST links GoogleTest's main.
function(tavro_add_test)
  cmake_parse_arguments(T "GTEST" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  # Test helpers that Selvane's and Morvik's tests share.
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/testsupport)
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS})
  if(T_GTEST)
    target_link_libraries(${T_NAME} PRIVATE GTest::gtest GTest::gtest_main)
  endif()
  add_test(NAME ${T_NAME} COMMAND ${T_NAME} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "${TAVRO_TEST_ENVIRONMENT}"
    FIXTURES_REQUIRED tavro_test_temp)
endfunction()

# Registers every tests/test_*.cpp of the calling directory as its own test
# executable: GoogleTest files link gtest_main, Qt Test files (named
# tst_*.cpp) bring their own main.
function(tavro_add_directory_tests PREFIX)
  cmake_parse_arguments(T "" "" "LIBS" ${ARGN})
  file(GLOB gtests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/test_*.cpp)
  foreach(src ${gtests})
    get_filename_component(name ${src} NAME_WE)
    tavro_add_test(NAME ${PREFIX}_${name} SOURCES ${src} LIBS ${T_LIBS} GTEST)
  endforeach()
  file(GLOB qtests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/tst_*.cpp)
  foreach(src ${qtests})
    get_filename_component(name ${src} NAME_WE)
    tavro_add_test(NAME ${PREFIX}_${name} SOURCES ${src} LIBS ${T_LIBS} Qt6::Test)
  endforeach()
endfunction()
