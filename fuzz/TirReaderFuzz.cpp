// Fuzzes the .tir reader with arbitrary bytes. A file it accepts must also survive being written
// again, and going through the JSON form and back, without a byte changing.
#include "document/AssemblyJson.h"
#include "document/TirFormat.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Assembly assembly;
    TirReadResult result;
    if (!ReadTir(bytes, assembly, result))
        return 0;
    const std::string written = WriteTir(assembly);
    Assembly again;
    if (!ReadTir(written, again, result) || WriteTir(again) != written)
        __builtin_trap();
    Assembly fromJson;
    std::string error;
    if (!ReadAssemblyJson(WriteAssemblyJson(assembly), fromJson, error) ||
        WriteTir(fromJson) != written)
        __builtin_trap();
    return 0;
}
