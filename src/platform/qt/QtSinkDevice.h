// A Qt output device that hands every write on to a callback as it comes, so that a PDF made by
// QPdfWriter goes straight to its file instead of being held whole in memory first.
#pragma once

#include <QIODevice>

#include <cstddef>
#include <functional>

class CSinkDevice : public QIODevice {
public:
    using Sink = std::function<bool(const char* data, std::size_t size)>;

    // put must outlive the device.
    explicit CSinkDevice(const Sink& put) : Put(put) {}
    bool isSequential() const override { return true; }
    // True once put has refused some bytes; everything after is dropped.
    bool Refused() const { return !Good; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        if (Good && size > 0)
            Good = Put(data, static_cast<std::size_t>(size));
        return Good ? size : -1;
    }

private:
    const Sink& Put;
    bool Good = true;
};
