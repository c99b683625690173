// One outside input under libFuzzer, built once per target (VOSKAR_FUZZ_TARGET names it): the
// same target code as the mutation pass, so an input fails here exactly when it fails there
// (a crash, a sanitizer report, a non-finite render; libFuzzer's -timeout stops a slow one).
// For the XML formats the pass's structure-aware edits (wrong base64 counts, "nan" values,
// deep nesting, duplicated elements) take turns with libFuzzer's own byte mutations, which
// rarely produce them.

#include "FuzzTargets.h"
#include "Mutations.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#ifndef VOSKAR_FUZZ_TARGET
#error "VOSKAR_FUZZ_TARGET names the input kind this fuzzer feeds"
#endif

// libFuzzer's interface (it ships no header for it).
extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed);

namespace
{

using namespace voskar::fuzz;

const Target* target = nullptr;

// libFuzzer ends the process with exit(), after the framework's own statics (made later, on
// first use) are gone: the framework is never shut down, and the processor never freed.
struct Framework
{
    juce::File home = pointHomeAtTemporaryFolder(true);
    juce::ScopedJuceInitialiser_GUI initialiser;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static const auto* framework = new Framework;
    (void) framework;
    target = findTarget(VOSKAR_FUZZ_TARGET);
    if (target == nullptr)
    {
        std::fprintf(stderr, "voskar fuzzer: no target \"%s\"\n", VOSKAR_FUZZ_TARGET);
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!target->run(data, size).finite)
    {
        std::fprintf(stderr, "voskar fuzzer: the render after this input has a non-finite sample\n");
        std::abort();
    }
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed)
{
    std::mt19937_64 random(seed);
    if (!target->xml || random() % 2 == 0)
        return LLVMFuzzerMutate(data, size, maxSize);
    const Bytes input(data, data + size);
    const auto output = mutate(input, input, true, random);
    // Cut short, an edit would mostly leave broken text: libFuzzer's own mutation serves then.
    if (output.size() > maxSize)
        return LLVMFuzzerMutate(data, size, maxSize);
    std::copy(output.begin(), output.end(), data);
    return output.size();
}
