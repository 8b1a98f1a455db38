// Fuzzes the reader of the JSON form with arbitrary text. An assembly it accepts must read back
// unchanged from the JSON form it is written to.
#include "document/AssemblyJson.h"
#include "document/TirFormat.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Assembly assembly;
    std::string error;
    if (!ReadAssemblyJson(text, assembly, error)) {
        if (error.empty())
            __builtin_trap();
        return 0;
    }
    Assembly again;
    if (!ReadAssemblyJson(WriteAssemblyJson(assembly), again, error) ||
        WriteTir(again) != WriteTir(assembly))
        __builtin_trap();
    return 0;
}
