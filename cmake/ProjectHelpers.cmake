# Sources are collected per folder so that adding a file needs no edit here.
function(wordloom_sources out_var)
  set(all)
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    list(APPEND all ${found})
  endforeach()
  set(${out_var} ${all} PARENT_SCOPE)
endfunction()

# A room: one folder of logic classes about one concern, built as a static library of its
# own. STANDS_ON names the rooms below it whose headers it may include (their folders reach
# it through the link); USES names outside libraries it shows to its users, PRIVATE those it
# keeps to itself. tools/check_rooms.py reads these calls to check that no include reaches up.
function(wordloom_room target folder)
  cmake_parse_arguments(R "" "" "STANDS_ON;USES;PRIVATE" ${ARGN})
  wordloom_sources(sources ${folder})
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${folder})
  target_link_libraries(${target} PUBLIC Qt6::Core ${R_STANDS_ON} ${R_USES} PRIVATE ${R_PRIVATE})
endfunction()

# One QtTest executable per tst_*.cpp in one folder (DIR, the calling folder by default),
# each registered with ctest on the offscreen platform. INCLUDES adds folders of shared test
# headers, DEFINITIONS compile definitions.
function(wordloom_add_tests)
  cmake_parse_arguments(T "" "DIR" "LIBS;EXTRA_SOURCES;INCLUDES;DEFINITIONS" ${ARGN})
  if(NOT T_DIR)
    set(T_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB tests CONFIGURE_DEPENDS ${T_DIR}/tst_*.cpp)
  foreach(src IN LISTS tests)
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src} ${T_EXTRA_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
    target_include_directories(${name} PRIVATE ${T_INCLUDES})
    target_compile_definitions(${name} PRIVATE ${T_DEFINITIONS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/tests)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
      TIMEOUT 600)
  endforeach()
endfunction()
