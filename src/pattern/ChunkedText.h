// Text made piece by piece and handed on to a sink in large chunks, so that a file of a million
// pieces is never whole in memory while it is written.
#pragma once

#include "document/SafeFileWrite.h"

#include <string>

class CChunkedText {
public:
    explicit CChunkedText(const ByteSink& put) : Put(put) {}

    CChunkedText& operator+=(const std::string& text) {
        Text += text;
        return *this;
    }
    CChunkedText& operator+=(const char* text) {
        Text += text;
        return *this;
    }
    // Hands on what has gathered once it makes a chunk; between two pieces of the file.
    void Pass() {
        if (Text.size() >= ChunkBytes)
            Flush();
    }
    // Hands on the rest: false when the sink has refused any of it.
    bool Finish() {
        Flush();
        return Good;
    }

private:
    static constexpr size_t ChunkBytes = size_t(1) << 16;

    void Flush() {
        if (Good && !Text.empty())
            Good = Put(Text.data(), Text.size());
        Text.clear();
    }

    const ByteSink& Put;
    std::string Text;
    bool Good = true;
};

// A sink that gathers everything into text.
inline ByteSink TextSink(std::string& text) {
    return [&text](const char* data, size_t size) {
        text.append(data, size);
        return true;
    };
}
