// Builds .tir file images byte by byte for tests, independently of the program's writer, and
// gives each test its own temporary folder.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

class CTirBytes {
public:
    CTirBytes& Int(std::int32_t value) { return UInt(static_cast<std::uint32_t>(value)); }
    CTirBytes& UInt(std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            Bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
        return *this;
    }
    CTirBytes& Double(double value) {
        std::uint64_t raw;
        std::memcpy(&raw, &value, sizeof raw);
        for (int i = 0; i < 8; ++i)
            Bytes.push_back(static_cast<char>((raw >> (8 * i)) & 0xff));
        return *this;
    }
    // The five inputs, three results and Solved of a tier record (without the colour).
    CTirBytes& TierValues(double n, double h, double top, double bottom, double thickness,
                          double tileTop, double tileHeight, double tileBase, int solved) {
        Double(n).Double(h).Double(top).Double(bottom).Double(thickness);
        Double(tileTop).Double(tileHeight).Double(tileBase);
        return Int(solved);
    }
    std::string Bytes;
};

// A fresh, empty folder for one test, removed again at the end.
class CTempFolder {
public:
    explicit CTempFolder(const std::string& name) {
        Path = std::filesystem::temp_directory_path() /
               ("frustor-test-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(Path);
        std::filesystem::create_directories(Path);
    }
    ~CTempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(Path, ec);
    }
    std::string File(const std::string& name) const { return (Path / name).string(); }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream out(File(name), std::ios::binary);
        out << bytes;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(File(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Names of everything in the folder.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Path))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::filesystem::path Path;
};
