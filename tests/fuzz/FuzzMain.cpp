// The fuzzing pass: runs every corpus entry of a target, then mutated inputs until its time
// is up. An input fails the pass when the process crashes or a sanitizer reports (the
// sanitizer stops it), when it takes longer than two seconds, or when its render has a
// non-finite sample; the input is written into the working folder as "failed-<target>-<seed>".
// With --keep, inputs whose outcome was not seen before are kept as new corpus entries.
//
//   voskar_fuzz --write-seeds <folder>
//   voskar_fuzz <target> <corpus folder> [--seconds N] [--keep] [--seed N]

#include "FuzzTargets.h"
#include "Mutations.h"

#include <juce_events/juce_events.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>

namespace
{

using namespace voskar::fuzz;
using Clock = std::chrono::steady_clock;

// Checked once an input has returned; one that never returns is left to the watchdog thread in
// main.
constexpr double slowestInputSeconds = 2.0;

// Globals, because the sanitizer's callback takes no arguments and the watchdog runs on another
// thread. current is filled before startedAt is set, so the watchdog finds the whole input there.
Bytes current;
std::string failedPath;
std::atomic<int64_t> startedAt{0}; // of the running input, in milliseconds; 0 between inputs

void writeBytes(const std::string& path, const Bytes& bytes)
{
    juce::File(path).replaceWithData(bytes.data(), bytes.size());
}

void keepFailedInput()
{
    writeBytes(failedPath, current);
    std::fprintf(stderr, "voskar_fuzz: the failing input is in %s\n", failedPath.c_str());
}

// Can run on the watchdog thread while the main thread is still stuck in an input, so it leaves
// through _Exit, which runs no destructors or exit handlers that might wait on that thread. _Exit
// need not flush streams, hence the flush before it.
[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "voskar_fuzz: %s\n", what);
    keepFailedInput();
    std::fflush(stderr);
    std::_Exit(1);
}

// Taken from the steady clock, so a change of the system time cannot make an input look slow. Only
// differences mean anything.
int64_t nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch())
        .count();
}

// Returns 2, as an empty corpus does, which tells a wrong call from a failed input (1).
int usage()
{
    std::fprintf(stderr,
                 "usage: voskar_fuzz --write-seeds <folder>\n"
                 "       voskar_fuzz <target> <corpus folder> [--seconds N] [--keep] [--seed N]\n"
                 "targets:");
    for (const auto& t : targets())
        std::fprintf(stderr, " %s", t.name);
    std::fprintf(stderr, "\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // Comes before the framework and the processor start, so that whatever they look up under the
    // home folder lands in the temporary one.
    pointHomeAtTemporaryFolder(false);
    juce::ScopedJuceInitialiser_GUI framework;
    if (argc == 3 && std::string(argv[1]) == "--write-seeds")
    {
        writeSeeds(argv[2]);
        // The processor lives in a static and would otherwise outlast the framework object above,
        // which ends with main.
        finish();
        return 0;
    }
    if (argc < 3)
        return usage();

    const Target* target = findTarget(argv[1]);
    if (target == nullptr)
        return usage();
    const juce::File corpusFolder(juce::File::getCurrentWorkingDirectory().getChildFile(argv[2]));
    double seconds = 10.0;
    bool keep = false;
    // The default differs from run to run. The seed appears in the summary and in the failed
    // input's name, so the same choices can be drawn again with --seed over the same corpus.
    uint64_t seed = static_cast<uint64_t>(nowMs());
    for (int i = 3; i < argc; ++i)
    {
        const std::string a = argv[i];
        // An option missing its value falls through to usage. Text that is not a number reads as 0
        // seconds, which runs the corpus entries only.
        if (a == "--seconds" && i + 1 < argc)
            seconds = std::atof(argv[++i]);
        else if (a == "--keep")
            keep = true;
        else if (a == "--seed" && i + 1 < argc)
            seed = std::strtoull(argv[++i], nullptr, 10);
        else
            return usage();
    }

    std::vector<Bytes> corpus;
    for (const auto& file : corpusFolder.findChildFiles(juce::File::findFiles, false))
    {
        juce::MemoryBlock block;
        if (file.loadFileAsData(block))
        {
            const auto* b = static_cast<const uint8_t*>(block.getData());
            corpus.emplace_back(b, b + block.getSize());
        }
    }
    // Mutation picks entries with a remainder by the corpus size, which must not be zero.
    if (corpus.empty())
    {
        std::fprintf(stderr, "voskar_fuzz: no corpus in %s\n",
                     corpusFolder.getFullPathName().toRawUTF8());
        return 2;
    }
    // Worked out in full beforehand, so the failure path only has to write the file.
    failedPath = juce::File::getCurrentWorkingDirectory()
                     .getChildFile("failed-" + juce::String(target->name) + "-" +
                                   juce::String(static_cast<juce::int64>(seed)))
                     .getFullPathName()
                     .toStdString();
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(keepFailedInput);
#endif

    // An input that hangs is stopped from outside.
    std::thread([] {
        for (;;)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            const int64_t started = startedAt.load();
            // With a check every 250 ms, a hanging input is stopped between 10 and about 10.25
            // seconds after its start. Zero means no input is running.
            if (started != 0 && nowMs() - started > 10000)
                fail("an input has run for ten seconds");
        }
    }).detach();

    std::mt19937_64 random(seed);
    std::set<uint64_t> seen;
    int64_t runs = 0, kept = 0;
    double slowest = 0.0;
    // Runs one input and returns true when its fingerprint is new to this pass. The input is
    // copied to current first, so that a crash inside the target can still save it.
    const auto runOne = [&](const Bytes& input) {
        current = input;
        const auto begin = Clock::now();
        startedAt = nowMs();
        const auto outcome = target->run(input.data(), input.size());
        startedAt = 0;
        const double took = std::chrono::duration<double>(Clock::now() - begin).count();
        slowest = std::max(slowest, took);
        ++runs;
        if (!outcome.finite)
            fail("the render after this input has a non-finite sample");
        if (took > slowestInputSeconds)
            fail("this input took more than two seconds");
        return seen.insert(outcome.fingerprint).second;
    };

    // Every entry runs whatever the time limit. Their outcomes fill seen, so a mutated input
    // counts as new only if it does something the corpus did not.
    for (const auto& entry : corpus)
        runOne(entry);
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end)
    {
        const auto& base = corpus[static_cast<size_t>(random() % corpus.size())];
        const auto& other = corpus[static_cast<size_t>(random() % corpus.size())];
        auto input = mutate(base, other, target->xml, random);
        // runOne stands first because the later conditions would otherwise skip the run itself. At
        // most 500 inputs are kept in a pass.
        if (runOne(input) && keep && kept < 500)
        {
            // Named after a hash of the content, so finding the same input again writes the same
            // file.
            const auto name = juce::String::toHexString(static_cast<juce::int64>(
                std::hash<std::string>{}(std::string(input.begin(), input.end()))));
            writeBytes(corpusFolder.getChildFile("found-" + name).getFullPathName().toStdString(),
                       input);
            // Joins the running pass as well, so later mutations can build on it. The move comes
            // after the write, which still needs the bytes.
            corpus.push_back(std::move(input));
            ++kept;
        }
    }
    std::printf(
        "voskar_fuzz %s: %lld inputs (%zu corpus entries, seed %llu), %zu distinct outcomes, "
        "slowest %.3f s%s\n",
        target->name, static_cast<long long>(runs), corpus.size(),
        static_cast<unsigned long long>(seed), seen.size(), slowest,
        keep ? (", " + std::to_string(kept) + " kept").c_str() : "");
    finish();
    return 0;
}
