# The editing workflow in the real window (offscreen): undo snapshots, Undo and Redo, Tab.
add_executable(bench_editing ${CMAKE_CURRENT_LIST_DIR}/editing_bench.cpp)
target_link_libraries(bench_editing PRIVATE loomcraft_ui Qt6::Test benchmark::benchmark)
