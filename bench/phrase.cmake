add_executable(bench_phrase ${CMAKE_CURRENT_LIST_DIR}/phrase_bench.cpp
  ${PROJECT_SOURCE_DIR}/tools/phrasedb/EncryptPhraseFile.cpp)
target_include_directories(bench_phrase PRIVATE ${PROJECT_SOURCE_DIR}/tools/phrasedb)
target_compile_definitions(bench_phrase PRIVATE
  PHRASE_DATABASE="${PROJECT_SOURCE_DIR}/data/longphrs.dat"
  EVALUATION_PASSAGES="${PROJECT_SOURCE_DIR}/bench/smart_tokens_eval/passages")
target_link_libraries(bench_phrase PRIVATE loomcraft_logic benchmark::benchmark)
