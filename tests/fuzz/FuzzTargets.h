#pragma once

#include <cstddef>
#include <cstdint>

// Every fuzz target of tests/fuzz/targets/, one function each, named after
// its file and its corpus folder.
namespace fuzz {

int catalogue(const std::uint8_t* data, std::size_t size);
int shapeText(const std::uint8_t* data, std::size_t size);
int timeStamps(const std::uint8_t* data, std::size_t size);
int layout(const std::uint8_t* data, std::size_t size);
int settings(const std::uint8_t* data, std::size_t size);
int deepLink(const std::uint8_t* data, std::size_t size);
int httpBody(const std::uint8_t* data, std::size_t size);
int simScript(const std::uint8_t* data, std::size_t size);
int windowJson(const std::uint8_t* data, std::size_t size);
int storedRecords(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
