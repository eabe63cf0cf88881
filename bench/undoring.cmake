# Memory of the undo ring after typing in a large article, in the spinner's window
# (offscreen), run by hand:
#   QT_QPA_PLATFORM=offscreen ./bench_undo_memory [MEGABYTES...]     (5 and 100 by default)
add_executable(bench_undo_memory ${CMAKE_CURRENT_LIST_DIR}/undo_memory_bench.cpp)
target_link_libraries(bench_undo_memory PRIVATE loomcraft_ui Qt6::Test)
