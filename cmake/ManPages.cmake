# Man pages of the command-line tools, made at build time by help2man from their --help and
# --version; without help2man the build goes on without them.
include(GNUInstallDirs)
find_program(HELP2MAN_EXECUTABLE help2man)
if(NOT HELP2MAN_EXECUTABLE)
  message(STATUS "help2man not found: the man pages of loomcraft-cli and weavecraft-cli are not built")
  return()
endif()

set(WORDLOOM_MAN_DIR ${CMAKE_BINARY_DIR}/man)
set(pages)
foreach(tool IN ITEMS loomcraft-cli weavecraft-cli)
  if(tool STREQUAL "loomcraft-cli")
    set(summary "spin articles written in spin syntax into distinct versions")
  else()
    set(summary "build articles and Super Articles from lists of tips and titles")
  endif()
  set(page ${WORDLOOM_MAN_DIR}/${tool}.1)
  add_custom_command(OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${WORDLOOM_MAN_DIR}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            ${HELP2MAN_EXECUTABLE} --no-info --section=1 --name=${summary} --output=${page}
            $<TARGET_FILE:${tool}>
    DEPENDS ${tool}
    COMMENT "Man page of ${tool}"
    VERBATIM)
  list(APPEND pages ${page})
endforeach()
add_custom_target(manpages ALL DEPENDS ${pages})
install(FILES ${pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
