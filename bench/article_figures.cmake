# The editing figures of large articles in the spinner's window (offscreen), one figure
# set per process so that each peak memory is its own; bench/article_figures.sh runs them all.
add_executable(bench_article_figures ${CMAKE_CURRENT_LIST_DIR}/article_figures.cpp)
target_link_libraries(bench_article_figures PRIVATE loomcraft_ui Qt6::Test)
