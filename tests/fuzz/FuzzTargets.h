#pragma once

// The outside inputs the fuzzing pass feeds, each followed by a short render of the processor.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace voskar::fuzz
{

struct Outcome
{
    uint64_t fingerprint = 0; // what the input changed, to tell new behaviour from old
    bool finite = true;       // every rendered sample was finite
};

struct Target
{
    const char* name;
    bool xml; // structure-aware mutations apply to its text
    Outcome (*run)(const uint8_t* data, size_t size);
};

const std::vector<Target>& targets();

// Frees the processor the targets render with, before the framework shuts down.
void finish();

// Real inputs of every kind, written as the first corpus.
void writeSeeds(const std::string& folder);

} // namespace voskar::fuzz
