#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Deterministic pseudo-random numbers for the demo database: xoshiro256** seeded through splitmix64.
// Every derived value (ranges, chances, picks) is computed here with plain integer arithmetic, so the same
// seed yields the same database with any compiler or standard library.
class TDemoRandom {
  public:
    explicit TDemoRandom(std::uint64_t seed);

    std::uint64_t Next();
    // A whole number in [low, high]; high below low gives low.
    std::int64_t Range(std::int64_t low, std::int64_t high);
    // A number in [0, 1) with 53 bits of precision.
    double Unit();
    // True with the given probability (0..1).
    bool Chance(double probability);
    // An index chosen with the given non-negative weights; the weights must not all be zero.
    std::size_t Weighted(const std::vector<int>& weights);
    // A whole number around `mean`, spread roughly as a triangle of the given half width, never below
    // `minimum`.
    std::int64_t Around(std::int64_t mean, std::int64_t halfWidth, std::int64_t minimum);

    template <typename T>
    const T& Pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(Range(0, static_cast<std::int64_t>(items.size()) - 1))];
    }

    // An independent stream for one part of the generator, so that a change in one part does not shift the
    // numbers of the others.
    TDemoRandom Fork(std::uint64_t salt);

  private:
    std::uint64_t FState[4];
};
