// The figures of a benchmark run at n and 4n beside a floor: rounds of the path and its floor at
// both sizes, their medians, the growth of each at 4x and the path over the floor at 4n.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace gw::bench {

inline double Median(std::vector<double> Figures)
{
    std::sort(Figures.begin(), Figures.end());
    return Figures[Figures.size() / 2];
}

// Round(false) at n, Round(true) at 4n: each gives {the path's time, the floor's}. Reported under
// the sizes' names: grid_<Small>_ms, grid_<Large>_ms, floor_<Large>_ms, scale_4x (the path's
// growth), floor_scale_4x (the floor's: what the larger rows cost any walk over them) and floor_x.
template <class TRound>
void ReportGrowth(benchmark::State& State, int Rounds, TRound Round, const std::string& Small, const std::string& Large)
{
    for (auto _ : State) {
        std::vector<double> small, large, floorSmall, floor;
        for (int i = 0; i < Rounds; ++i) {
            const auto [smallPath, smallFloor] = Round(false);
            small.push_back(smallPath);
            floorSmall.push_back(smallFloor);
            const auto [largePath, largeFloor] = Round(true);
            large.push_back(largePath);
            floor.push_back(largeFloor);
        }
        State.counters["grid_" + Small + "_ms"] = Median(small);
        State.counters["grid_" + Large + "_ms"] = Median(large);
        State.counters["floor_" + Large + "_ms"] = Median(floor);
        State.counters["scale_4x"] = Median(large) / Median(small);
        State.counters["floor_scale_4x"] = Median(floor) / Median(floorSmall);
        State.counters["floor_x"] = Median(large) / Median(floor);
    }
}

}  // namespace gw::bench
