// JSON texts and their canonical form, the vectors that a package producer must meet.
#pragma once

#include <vector>

struct CanonicalVector
{
    const char *name;
    const char *input;
    const char *expected;
};

const std::vector<CanonicalVector> &canonicalVectors();
