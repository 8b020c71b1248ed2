// Seeded random choices for tests that draw many cases: the same cases on every run.
#pragma once

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace gw::test {

class TTestDice {
public:
    explicit TTestDice(unsigned Seed) : m_rng(Seed) {}

    int Between(int Low, int High) { return std::uniform_int_distribution<int>(Low, High)(m_rng); }
    bool Chance(int Percent) { return Between(1, 100) <= Percent; }
    template <class T>
    const T& Pick(const std::vector<T>& Items)
    {
        return Items[static_cast<std::size_t>(Between(0, static_cast<int>(Items.size()) - 1))];
    }

    // A value of Low .. High, its ends and their neighbours as often as the rest.
    int Value(int Low, int High)
    {
        switch (Between(0, 5)) {
        case 0: return Low;
        case 1: return High;
        case 2: return std::min(Low + 1, High);
        case 3: return std::max(High - 1, Low);
        default: return Between(Low, High);
        }
    }

    // A value of 0 or more in one of the forms the program's integer rule reads: decimal,
    // signed, zero-padded, hexadecimal after "$" or "0x" in either case, leading blanks.
    std::string Number(int Value)
    {
        char hex[16];
        std::snprintf(hex, sizeof hex, Chance(50) ? "%X" : "%x", Value);
        const std::string dec = std::to_string(Value);
        switch (Between(0, 8)) {
        case 0: return "+" + dec;
        case 1: return "00" + dec;
        case 2: return "$" + std::string(hex);
        case 3: return "0x" + std::string(hex);
        case 4: return "0X" + std::string(hex);
        case 5: return " " + dec;
        case 6: return "  $" + std::string(hex);
        case 7: return Value == 0 ? "-0" : dec;
        default: return dec;
        }
    }

private:
    std::mt19937 m_rng;
};

}  // namespace gw::test
