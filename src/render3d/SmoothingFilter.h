// A first-order low-pass filter: each new input moves the level a fixed share of the way.
#pragma once

class CSmoothingFilter {
public:
    explicit CSmoothingFilter(double gain = 1.0) { Reset(gain); }

    // Gain a (0 < a <= 1) and level 0.
    void Reset(double gain) {
        Gain = gain;
        Remainder = 1.0 - gain;
        Level = 0.0;
    }
    double Update(double input) {
        Level = Gain * input + Remainder * Level;
        return Level;
    }
    void SetLevel(double value) { Level = value; }

    double Level = 0.0;
    double Gain = 1.0;
    double Remainder = 0.0;
};
