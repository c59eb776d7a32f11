#pragma once
// What the fuzz targets share: a silent log (a parser refusing junk says so on
// every input), one engine for the process, and a scratch folder for the parsers that read their file by
// its asset name or keep a file in the writable directory.

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzenv {

// Drops every log line from here on and starts one engine for the whole
// process (the parsers read their files through its file utilities); safe to
// call on every input.
void start();

// A folder of this process's own, made on first use and removed at exit (a
// crash leaves it, with the input that crashed as its asset, for a look). It
// is the only place assets are found and the writable directory.
const std::string& scratchRoot();

// Writes the bytes as the asset `name` ("raw/stage.xml") in the scratch folder.
void writeAsset(const std::string& name, const uint8_t* data, std::size_t size);

}  // namespace fuzzenv
