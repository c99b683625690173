#pragma once

// The outside inputs the fuzzing pass feeds, each followed by a short render of the processor.

#include <juce_core/juce_core.h>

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
const Target* findTarget(const std::string& name); // nullptr for a name not in targets()

// Tests and the fuzzers never touch the real home folder: HOME becomes a fresh folder, the one
// VOSKAR_TEST_TMP names or one in the temporary folder. Processes that share an environment
// (libFuzzer's workers) each take a folder of their own inside it.
juce::File pointHomeAtTemporaryFolder(bool ownFolderPerProcess);

// Frees the processor the targets render with, before the framework shuts down.
void finish();

// Real inputs of every kind, written as the first corpus.
void writeSeeds(const std::string& folder);

} // namespace voskar::fuzz
