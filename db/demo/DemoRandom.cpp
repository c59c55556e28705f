/*
 * Implements TDemoRandom on four state words that the constructor fills from the seed and Next
 * advances. Every other draw is built on Next, so the number of Next calls each method makes
 * decides where later values fall.
 */
#include "DemoRandom.h"

#include "XOException.h"

namespace {

std::uint64_t SplitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

TDemoRandom::TDemoRandom(std::uint64_t seed) {
    std::uint64_t s = seed;
    for (auto& word : FState)
        word = SplitMix64(s);
}

std::uint64_t TDemoRandom::Next() {
    const std::uint64_t result = Rotl(FState[1] * 5, 7) * 9;
    const std::uint64_t t = FState[1] << 17;
    FState[2] ^= FState[0];
    FState[3] ^= FState[1];
    FState[1] ^= FState[2];
    FState[0] ^= FState[3];
    FState[2] ^= t;
    FState[3] = Rotl(FState[3], 45);
    return result;
}

std::int64_t TDemoRandom::Range(std::int64_t low, std::int64_t high) {
    if (high <= low)
        return low;
    const std::uint64_t span = static_cast<std::uint64_t>(high - low) + 1;
    // Rejection sampling keeps every value equally likely.
    const std::uint64_t limit = span == 0 ? 0 : (~std::uint64_t{0} - span + 1) % span;
    std::uint64_t value;
    do {
        value = Next();
    } while (value < limit);
    return low + static_cast<std::int64_t>(value % span);
}

double TDemoRandom::Unit() {
    return static_cast<double>(Next() >> 11) * 0x1.0p-53;
}

bool TDemoRandom::Chance(double probability) {
    return Unit() < probability;
}

std::size_t TDemoRandom::Weighted(const std::vector<int>& weights) {
    std::int64_t total = 0;
    for (int w : weights)
        total += w;
    if (total <= 0)
        throw XOException("TDemoRandom.Weighted: no positive weight");
    // With weights {2, 0, 3}, pick 0 or 1 gives index 0 and picks 2 to 4 give index 2; a zero
    // weight is never chosen.
    std::int64_t pick = Range(0, total - 1);
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (pick < weights[i])
            return i;
        pick -= weights[i];
    }
    return weights.size() - 1;
}

std::int64_t TDemoRandom::Around(std::int64_t mean, std::int64_t halfWidth, std::int64_t minimum) {
    // Two halves of uniform draws add up to a triangle: mean 10 with half width 4 gives 6 to 14,
    // most often 10.
    const std::int64_t value = mean + Range(-halfWidth, halfWidth) / 2 + Range(-halfWidth, halfWidth) / 2;
    return value < minimum ? minimum : value;
}

TDemoRandom TDemoRandom::Fork(std::uint64_t salt) {
    // Takes one Next from this stream, so forking also advances the parent.
    return TDemoRandom(Next() ^ (salt * 0xD1B54A32D192ED03ULL));
}
