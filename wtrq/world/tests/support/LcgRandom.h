// rand()'s classic sequence from a chosen seed: the same map and the same elves' choices every run.
#pragma once

#include "world/RandomSource.h"

namespace wtrq::test {

class LcgRandom final : public RandomSource {
public:
    explicit LcgRandom(unsigned seed) : state(seed) {}
    int next() override
    {
        state = (state * 1103515245u + 12345u) & 0x7fffu;  // unsigned: the product wraps
        return static_cast<int>(state);
    }
    unsigned state;
};

}  // namespace wtrq::test
