#pragma once

#include <cstddef>
#include <cstdint>

// Entry points shared by the fuzzers and by the regression test that replays kept inputs.
int Fuzz_resolver(const std::uint8_t* data, std::size_t size);
int Fuzz_textfile(const std::uint8_t* data, std::size_t size);
int Fuzz_settings(const std::uint8_t* data, std::size_t size);
int Fuzz_phraselist(const std::uint8_t* data, std::size_t size);
int Fuzz_decrypt(const std::uint8_t* data, std::size_t size);
int Fuzz_spintools(const std::uint8_t* data, std::size_t size);
