# Opening and saving one very large file in each program's window (offscreen), run by hand:
#   QT_QPA_PLATFORM=offscreen ./bench_spinner_largefile [MEGABYTES [unbalanced]]
#   QT_QPA_PLATFORM=offscreen ./bench_shuffler_largefile [MEGABYTES [unbalanced]]
add_executable(bench_spinner_largefile ${CMAKE_CURRENT_LIST_DIR}/spinner_largefile.cpp)
target_link_libraries(bench_spinner_largefile PRIVATE loomcraft_ui Qt6::Test)
add_executable(bench_shuffler_largefile ${CMAKE_CURRENT_LIST_DIR}/shuffler_largefile.cpp)
target_include_directories(bench_shuffler_largefile PRIVATE ${PROJECT_SOURCE_DIR}/tests/shuffler)
target_link_libraries(bench_shuffler_largefile PRIVATE weavecraft_ui Qt6::Test)
