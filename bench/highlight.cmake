add_executable(bench_highlight ${CMAKE_CURRENT_LIST_DIR}/highlight.cpp)
target_link_libraries(bench_highlight PRIVATE loomcraft_logic benchmark::benchmark)
