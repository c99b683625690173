// Every deliverable tried as a strict host would: the processing matrix of sample rates and
// block sizes with random notes, controllers, automation (legal or not), transport moves,
// Quality and bypass switches and a state round trip mid-run; what comes out is checked for
// non-finite or over-full-scale samples, hanging MIDI notes, and allocations or blocking locks
// the product's code makes on the audio thread after a warm-up second.

#include "HostedPlugin.h"
#include "WatchReport.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fstream>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <thread>

namespace voskar::validation
{
namespace
{

// The soft clip at the end of the output stage bends towards full scale and never reaches it.
constexpr float outputCeiling = 1.0f;

std::unique_ptr<HostedPlugin> load(const std::string& format)
{
    return format == "VST3" ? loadVst3() : loadClap();
}

// Takes the first parameter whose name matches exactly. A plug-in without it gives -1, which
// runMatrixCase reads as a switch to leave alone.
int indexOfName(const HostedPlugin& plugin, const char* name)
{
    const auto& list = plugin.parameters();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name)
            return static_cast<int>(i);
    return -1;
}

// The kernel keeps one directory per thread in /proc/self/task; the names starting with a dot are
// not threads. Where the directory cannot be opened the count is 0.
int threadCount()
{
    int n = 0;
    if (DIR* d = opendir("/proc/self/task"))
    {
        while (const dirent* e = readdir(d))
            n += e->d_name[0] != '.' ? 1 : 0;
        closedir(d);
    }
    return n;
}

// The names of the process's threads, to tell which one a test left behind.
std::string threadNames()
{
    std::string names;
    if (DIR* d = opendir("/proc/self/task"))
    {
        while (const dirent* e = readdir(d))
        {
            if (e->d_name[0] == '.')
                continue;
            std::ifstream comm(std::string("/proc/self/task/") + e->d_name + "/comm");
            std::string name;
            std::getline(comm, name);
            names += name + " ";
        }
        closedir(d);
    }
    return names;
}

// A careless host's automation: legal values, and with the given chance one out of range,
// NaN or infinite.
double randomNormalised(std::mt19937& random, double badChance)
{
    // NaN stands twice, so it makes up a quarter of the bad values; the last entry is only just
    // below zero.
    static const double bad[] = {std::nan(""), std::nan(""), HUGE_VAL, -HUGE_VAL,
                                 -0.5,         1.5,          1.0e9,    -1.0e-30};
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    if (unit(random) < badChance)
        return bad[random() % (sizeof(bad) / sizeof(bad[0]))];
    // A second draw, because the first is known to be at least badChance here and would leave out
    // the values below it.
    return unit(random);
}

// A run of one second or less ends before the watch starts, so its summary stays as constructed;
// the default of two seconds watches the second half.
struct RunSettings
{
    double rate = 48000.0;
    int block = 512; // 0: random lengths up to randomMax
    int randomMax = 4096;
    double seconds = 2.0; // the first second is the warm-up
};

// When a fault breaks a run off midway, the notes open at that point and the watch's findings are
// still filled in.
struct RunResult
{
    std::string fault; // the first broken promise, empty when none
    int64_t blocks = 0;
    int64_t openNotes = 0; // MIDI notes sent on and never off at the end
    std::string openList;  // channel/key of each
    WatchSummary watch;
};

// Keeps track of the plug-in's MIDI output: note-ons still waiting for their note-off.
struct NoteLedger
{
    std::map<int, int> open; // channel * 128 + key -> count
    // A note-on with velocity 0 counts as a note-off. A note-off closes all the note-ons stacked
    // on its key, not just one, and controllers 120 and 123 close the whole channel.
    void take(const std::vector<MidiEvent>& events)
    {
        for (const auto& e : events)
        {
            // Status 0x91 with key 60 gives 1 * 128 + 60 = 188; dividing by 128 gives back the
            // channel, the remainder the key.
            const int status = e.bytes[0] & 0xf0,
                      key = (e.bytes[0] & 0x0f) * 128 + (e.bytes[1] & 0x7f);
            if (status == 0x90 && e.bytes[2] > 0)
                ++open[key];
            else if (status == 0x80 || status == 0x90)
                open[key] = 0;
            else if (status == 0xb0 && (e.bytes[1] == 123 || e.bytes[1] == 120))
                for (auto& [k, n] : open)
                    if (k / 128 == (e.bytes[0] & 0x0f))
                        n = 0;
        }
    }
    int64_t count() const
    {
        int64_t n = 0;
        for (const auto& [k, c] : open)
            n += c;
        return n;
    }
};

// Plays one run on a single thread: each block applies the switches due, draws transport, MIDI and
// parameter moves from one generator, has the plug-in process them and checks what came out. The
// seed decides all the random choices, so a failing case can be run again with the same input;
// adding or reordering a draw changes what a seed stands for. A fault ends the run after the
// current block.
RunResult runMatrixCase(HostedPlugin& plugin, const RunSettings& settings, uint32_t seed)
{
    RunResult result;
    std::mt19937 random(seed);
    const int maxBlock = settings.block > 0 ? settings.block : settings.randomMax;
    if (!plugin.prepare(settings.rate, maxBlock))
    {
        result.fault = "the plug-in refused to activate";
        return result;
    }
    // Bypass and Quality are left out of the random automation and switched at the scheduled
    // points instead; the other two can be automated until they are switched off for the ending.
    const int bypass = indexOfName(plugin, "Bypass");
    const int quality = indexOfName(plugin, "Quality");
    const int sequencerOn = indexOfName(plugin, "Sequencer On");
    const int hold = indexOfName(plugin, "Hold");
    const int parameterCount = static_cast<int>(plugin.parameters().size());

    const int64_t total = static_cast<int64_t>(settings.seconds * settings.rate);
    const int64_t warmUp = static_cast<int64_t>(settings.rate);
    // At 48000 Hz and two seconds, total is 96000 and this is 84000: the last 12000 samples take
    // no new notes or automation.
    const int64_t release = total - static_cast<int64_t>(0.25 * settings.rate);
    // About eight bad values for every parameter in every run, whatever the block size.
    const double movingBlocks =
        static_cast<double>(total) /
        std::max(64, settings.block > 0 ? settings.block : settings.randomMax / 2);
    // With 512-sample blocks at 48000 Hz there are 187.5 moving blocks, so the chance is 8 / 187.5
    // = 0.043. Blocks of 4096 give 23.4 and a chance of 0.34, which is capped at 0.05.
    const double badChance = std::min(0.05, 8.0 / movingBlocks);
    Transport transport;
    NoteLedger ledger;
    std::vector<int> held;
    std::vector<float> left, right;
    std::vector<MidiEvent> midi, midiOut;
    std::vector<uint8_t> savedState;
    int64_t done = 0, nextIdle = 0, nextTransport = 0;
    bool watching = false, qualityHigh = false, stopped = false;
    int stage = 0; // the scheduled switches done so far
    // Fractions of the run: of 96000 samples, the state is saved at 28800 and restored at 67200,
    // with bypass on from 52800 to 62400. The watch starts at 48000, so the save and the first
    // Quality change fall in the warm-up while the later switches are watched.
    const double stageAt[] = {0.3, 0.4, 0.55, 0.65, 0.7, 0.8};

    while (done < total)
    {
        int n = settings.block > 0
                    ? settings.block
                    : 1 + static_cast<int>(random() % static_cast<uint32_t>(settings.randomMax));
        // The last block is cut to end exactly at total: 187 blocks of 512 leave 256 of the 96000.
        n = static_cast<int>(std::min<int64_t>(n, total - done));
        const double seconds = static_cast<double>(n) / settings.rate;

        if (!watching && done >= warmUp)
        {
            // Forgets what was counted while the plug-in was warming up, so the summary covers
            // only the rest.
            watchClear();
            watching = true;
        }
        if (done >= nextIdle)
        {
            // The host's idle work runs between blocks on this same thread, at most every 0.05 s;
            // blocks longer than that get one call each.
            plugin.idle();
            nextIdle = done + static_cast<int64_t>(0.05 * settings.rate);
        }

        // Switches at fixed points of the run: a state saved, Quality changed, bypass on and
        // off, the state restored, Quality back.
        while (stage < 6 &&
               done >= static_cast<int64_t>(stageAt[stage] * static_cast<double>(total)))
        {
            switch (stage)
            {
            case 0:
                savedState = plugin.saveState();
                break;
            case 1:
            case 5:
                qualityHigh = !qualityHigh;
                if (quality >= 0)
                    plugin.setParameter(quality, qualityHigh ? 1.0 : 0.0);
                break;
            case 2:
            case 3:
                if (bypass >= 0)
                    plugin.setParameter(bypass, stage == 2 ? 1.0 : 0.0);
                break;
            case 4:
                if (savedState.empty())
                    result.fault = "the state saved mid-run was empty";
                else
                    plugin.loadState(savedState);
                break;
            }
            ++stage;
        }

        // The transport plays, stops, loops and jumps a few times a second.
        if (done >= nextTransport)
        {
            // Each case changes just its own fields and keeps the rest, so a jump can land outside
            // the current loop and a tempo change can come while the transport stands still.
            switch (random() % 5)
            {
            case 0:
                transport.playing = false;
                break;
            case 1:
                transport.playing = true;
                transport.looping = false;
                break;
            case 2:
                transport.playing = true;
                transport.looping = true;
                transport.loopStart = static_cast<double>(random() % 8);
                // The end lies 1 to 8 beats after the start, so the loop is never empty and the
                // wrap below never divides by zero.
                transport.loopEnd = transport.loopStart + 1.0 + static_cast<double>(random() % 8);
                break;
            case 3:
                transport.beat = static_cast<double>(random() % 256) * 0.25;
                break;
            default:
                transport.tempo = 40.0 + static_cast<double>(random() % 260);
                break;
            }
            // The next move comes 0.05 to 0.347 s later, about 2400 to 16656 samples at 48000 Hz.
            nextTransport = done + static_cast<int64_t>(settings.rate *
                                                        (0.05 + 0.3 * (random() % 100) / 100.0));
        }
        transport.sample = done;

        // MIDI in: notes, controllers, bend and program changes at about musical rates.
        midi.clear();
        // Turns a rate into a chance for this block: 8 a second with 512 samples at 48000 Hz is 8
        // * 0.0107 = 0.085. Each kind of event comes at most once a block, so blocks long enough
        // to push the product past 1 carry fewer than the rate says.
        const auto chance = [&](double perSecond) {
            return std::uniform_real_distribution<double>(0.0, 1.0)(random) < perSecond * seconds;
        };
        const auto at = [&] { return static_cast<int>(random() % static_cast<uint32_t>(n)); };
        if (done < release)
        {
            // At most four notes are held; keys run from 24 to 95, and velocity starts at 1
            // because a note-on with velocity 0 means note-off.
            if (chance(8.0) && held.size() < 4)
            {
                const int key = 24 + static_cast<int>(random() % 72);
                held.push_back(key);
                midi.push_back(
                    {at(),
                     {0x90, static_cast<uint8_t>(key), static_cast<uint8_t>(1 + random() % 127)}});
            }
            if (chance(6.0) && !held.empty())
            {
                midi.push_back({at(), {0x80, static_cast<uint8_t>(held.front()), 64}});
                held.erase(held.begin());
            }
            // Controllers 120 to 127 are left out: they are channel mode messages, and some would
            // silence notes the run is holding.
            if (chance(20.0))
                midi.push_back({at(),
                                {0xb0, static_cast<uint8_t>(random() % 120),
                                 static_cast<uint8_t>(random() % 128)}});
            if (chance(10.0))
                midi.push_back({at(),
                                {0xe0, static_cast<uint8_t>(random() % 128),
                                 static_cast<uint8_t>(random() % 128)}});
            if (chance(1.0))
                midi.push_back({at(), {0xc0, static_cast<uint8_t>(random() % 128), 0}});
        }
        else
        {
            // The last quarter second lets every note go, stops the transport and switches the
            // sequencer and the arpeggiator's hold off, as a musician stopping would: nothing
            // may keep playing on its own, and every note sent on must be sent off.
            if (!stopped)
                for (const int p : {sequencerOn, hold})
                    if (p >= 0)
                        plugin.setParameter(p, 0.0);
            stopped = true;
            for (const int key : held)
                midi.push_back({0, {0x80, static_cast<uint8_t>(key), 0}});
            held.clear();
            transport.playing = false;
        }
        // The events were gathered by kind, not by time, and the plug-in gets them in order of
        // offset. The stable sort keeps events at the same offset in the order they were added.
        std::stable_sort(midi.begin(), midi.end(), [](const MidiEvent& a, const MidiEvent& b) {
            return a.offset < b.offset;
        });

        // Every automatable parameter moves, every block (blocks shorter than 64 samples: every
        // block that starts a new stretch of 64, so that a run stays within seconds).
        if (done < release && (done == 0 || done / 64 != (done + n) / 64))
            for (int p = 0; p < parameterCount; ++p)
                if (p != bypass && p != quality &&
                    plugin.parameters()[static_cast<size_t>(p)].automatable)
                    plugin.setParameter(p, randomNormalised(random, badChance));

        if (!plugin.process(n, midi, transport, left, right, midiOut))
            result.fault = "process reported an error";
        // The ledger reads each block before the checks can end the run, so the open notes match
        // what the plug-in has sent so far.
        ledger.take(midiOut);
        if (std::getenv("VOSKAR_VALIDATION_MIDI_LOG") != nullptr)
            for (const auto& e : midiOut)
                std::printf("midi %lld %02x %d %d\n", static_cast<long long>(done + e.offset),
                            e.bytes[0], e.bytes[1], e.bytes[2]);
        // Stops at the first bad sample. The finite test is needed besides the ceiling because NaN
        // compares false with it; exactly 1.0 passes.
        for (size_t i = 0; i < left.size() && result.fault.empty(); ++i)
            for (const float s : {left[i], right[i]})
                if (!std::isfinite(s) || std::abs(s) > outputCeiling)
                {
                    std::ostringstream text;
                    text << "sample " << (done + static_cast<int64_t>(i)) << " is " << s;
                    result.fault = text.str();
                    break;
                }
        if (!result.fault.empty())
            break;

        if (transport.playing)
        {
            transport.beat += seconds * transport.tempo / 60.0;
            // Keeps the overshoot: in a loop from 4 to 6, beat 6.5 becomes 4.5, and a beat of 23.5
            // left by a jump becomes 5.5.
            if (transport.looping && transport.beat >= transport.loopEnd)
                transport.beat =
                    transport.loopStart + std::fmod(transport.beat - transport.loopEnd,
                                                    transport.loopEnd - transport.loopStart);
        }
        done += n;
        ++result.blocks;
    }
    // Taken before release(), so nothing the release does can be in the summary.
    if (watching)
        result.watch = summariseWatch(plugin.moduleFile(), VOSKAR_SOURCE_DIR "/source/");
    result.openNotes = ledger.count();
    // Written with channels from 1: the entry 188 appears as 2/60.
    for (const auto& [key, count] : ledger.open)
        if (count > 0)
            result.openList +=
                " " + std::to_string(key / 128 + 1) + "/" + std::to_string(key % 128);
    plugin.release();
    return result;
}

std::string describe(const WatchSummary& watch)
{
    std::ostringstream text;
    for (size_t i = 0; i < watch.productSites.size() && i < 3; ++i)
        text << watchKindName(watch.productSites[i].kind) << " reached "
             << watch.productSites[i].count << " times from:\n"
             << watch.productSites[i].stack;
    return text.str();
}

struct MatrixCase
{
    const char* format;
    double rate;
    int block; // 0: random lengths
};

// gtest accepts letters, digits and underscores in a parameter name, so the rate is printed as a
// whole number: VST3_48000Hz_512, or CLAP_44100Hz_random for block 0.
std::string caseName(const testing::TestParamInfo<MatrixCase>& info)
{
    std::ostringstream name;
    name << info.param.format << "_" << static_cast<int>(info.param.rate) << "Hz_";
    if (info.param.block > 0)
        name << info.param.block;
    else
        name << "random";
    return name.str();
}

std::vector<MatrixCase> matrix()
{
#ifdef _WIN32
    // Under Wine a few rates and block sizes: the Linux run goes through the whole matrix.
    const std::vector<double> rates{44100.0, 48000.0, 96000.0};
    const std::vector<int> blocks{17, 512, 4096, 0};
#else
    const std::vector<double> rates{44100.0, 48000.0, 88200.0, 96000.0, 192000.0};
    const std::vector<int> blocks{1, 17, 64, 511, 512, 4096, 0};
#endif
    // On Linux 2 formats, 5 rates and 7 block sizes make 70 cases; on Windows 2, 3 and 4 make 24.
    std::vector<MatrixCase> cases;
    for (const char* format : {"VST3", "CLAP"})
        for (const double rate : rates)
            for (const int block : blocks)
                cases.push_back({format, rate, block});
    return cases;
}

class ProcessingMatrix : public testing::TestWithParam<MatrixCase>
{
};

TEST_P(ProcessingMatrix, StaysFiniteUnderTheCeilingClosesItsNotesAndNeitherAllocatesNorLocks)
{
    const auto& c = GetParam();
    auto plugin = load(c.format);
    ASSERT_NE(plugin, nullptr) << c.format << " did not load";
    RunSettings settings;
    settings.rate = c.rate;
    settings.block = c.block;
    // The seed comes from the case, 48000 + 512 = 48512, so a case meets the same random choices
    // in each run, and both formats start from the same seed.
    const auto result = runMatrixCase(
        *plugin, settings, static_cast<uint32_t>(c.rate) + static_cast<uint32_t>(c.block));
    EXPECT_EQ(result.fault, "");
    EXPECT_EQ(result.openNotes, 0)
        << "MIDI note-ons sent without their note-off:" << result.openList;
    // Without the watch productCalls says nothing, so the check is left out rather than passed on
    // an empty count.
    if (watchAvailable())
        EXPECT_EQ(result.watch.productCalls, 0) << describe(result.watch);
    if (watchAvailable())
        std::printf("    %s %.0f Hz block %d: %lld blocks, %lld framework calls watched, %lld from "
                    "the product\n",
                    c.format, c.rate, c.block, static_cast<long long>(result.blocks),
                    static_cast<long long>(result.watch.otherCalls),
                    static_cast<long long>(result.watch.productCalls));
    else
        std::printf("    %s %.0f Hz block %d: %lld blocks, not watched\n", c.format, c.rate,
                    c.block, static_cast<long long>(result.blocks));
    RecordProperty("blocks", std::to_string(result.blocks));
    RecordProperty("frameworkCalls", std::to_string(result.watch.otherCalls));
}

INSTANTIATE_TEST_SUITE_P(Deliverables, ProcessingMatrix, testing::ValuesIn(matrix()), caseName);

class EveryDeliverable : public testing::TestWithParam<const char*>
{
};

TEST_P(EveryDeliverable, TheWatchIsInPlace)
{
#ifdef _WIN32
    GTEST_SKIP() << "the real-time watch is a library preloaded by the Linux loader";
#endif
    if (std::getenv("VOSKAR_VALIDATION_NO_WATCH") != nullptr)
        GTEST_SKIP() << "run without the real-time watch (sanitizer build)";
    // The matrix skips its allocation check when the watch is missing; this test is what makes a
    // missing watch show as a failure.
    EXPECT_TRUE(watchAvailable()) << "the validation runs with the real-time watch preloaded";
}

TEST_P(EveryDeliverable, AStateSavedAfterAWildRunRestoresASecondInstanceByteForByte)
{
    auto first = load(GetParam());
    auto second = load(GetParam());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    RunSettings settings;
    settings.seconds = 1.2;
    const auto run = runMatrixCase(*first, settings, 7);
    ASSERT_EQ(run.fault, "");
    const auto state = first->saveState();
    ASSERT_FALSE(state.empty());
    ASSERT_TRUE(second->loadState(state));
    // Compared as one bool, so a mismatch does not print both states byte by byte.
    EXPECT_TRUE(second->saveState() == state) << "the second instance saves other bytes";
    // What a host shows of the first instance is what it last sent (NaN among it); restored
    // from its own state, it shows the plug-in's values, which the second must read back.
    ASSERT_TRUE(first->loadState(state));
    for (int i = 0; i < 20; ++i)
    {
        first->idle();
        second->idle();
    }
    const auto& list = first->parameters();
    for (size_t i = 0; i < list.size(); ++i)
    {
        const double a = first->normalisedValue(static_cast<int>(i));
        EXPECT_TRUE(std::isfinite(a)) << list[i].name;
        // The state keeps values as text in their own units: a few decimals.
        EXPECT_NEAR(second->normalisedValue(static_cast<int>(i)), a, 1.0e-4) << list[i].name;
    }
}

TEST_P(EveryDeliverable, RestoresAStateTheStandaloneProgramSaved)
{
    const char* path = std::getenv("VOSKAR_STANDALONE_STATE");
    ASSERT_NE(path, nullptr) << "CTest's fixture writes the standalone program's state first";
    std::vector<uint8_t> state;
    if (FILE* f = std::fopen(path, "rb"))
    {
        // c is an int so that EOF stays distinct from the byte 0xff.
        for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f))
            state.push_back(static_cast<uint8_t>(c));
        std::fclose(f);
    }
    ASSERT_FALSE(state.empty()) << path;
    auto plugin = load(GetParam());
    ASSERT_NE(plugin, nullptr);
    ASSERT_TRUE(plugin->prepare(48000.0, 512));
    // The file holds the bare bytes of the processor's getStateInformation, so they go in here and
    // not through loadState, which takes what saveState returned.
    ASSERT_TRUE(plugin->loadProcessorState(state));
    for (int i = 0; i < 20; ++i)
        plugin->idle();
    // The values StandaloneState.cpp moved.
    for (const auto& [name, value] :
         {std::pair<const char*, double>{"TOXICITY", 0.9}, {"Volume", 0.25}})
    {
        const int index = indexOfName(*plugin, name);
        ASSERT_GE(index, 0) << name;
        EXPECT_NEAR(plugin->normalisedValue(index), value, 1.0e-3) << name;
    }
    std::vector<float> left, right;
    std::vector<MidiEvent> out;
    ASSERT_TRUE(plugin->process(512, {{0, {0x90, 36, 100}}}, Transport{}, left, right, out));
    plugin->release();
}

TEST_P(EveryDeliverable, TheEditorOpenedAndClosedWhileAudioRunsLeavesNoThreadOrTimer)
{
#ifdef _WIN32
    GTEST_SKIP() << "the editor is tried on Linux, under Xvfb";
#endif
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X display (CI runs the validation under Xvfb)";
    auto plugin = load(GetParam());
    ASSERT_NE(plugin, nullptr);
    ASSERT_TRUE(plugin->prepare(48000.0, 512));
    // Threads and timers the plug-in starts by itself once active belong to the baseline, so it
    // idles before they are counted.
    for (int i = 0; i < 20; ++i)
        plugin->idle();
    const int threadsBefore = threadCount();
    const int timersBefore = plugin->hostTimers();

    // Shared between the audio thread and this one, hence atomic; left, right and the MIDI vectors
    // belong to the audio thread alone.
    std::atomic<bool> stop{false};
    std::atomic<int64_t> blocks{0};
    std::atomic<bool> bad{false};
    std::thread audio([&] {
        std::vector<float> left, right;
        std::vector<MidiEvent> out;
        Transport transport;
        transport.playing = true;
        int64_t n = 0;
        while (!stop)
        {
            std::vector<MidiEvent> midi;
            // A note goes on at blocks 0, 40, 80 and so on, and off 20 blocks later, so notes keep
            // starting and stopping while the editor comes and goes.
            if (n % 40 == 0)
                midi.push_back({0, {0x90, 36, 100}});
            if (n % 40 == 20)
                midi.push_back({0, {0x80, 36, 0}});
            transport.sample = n * 512;
            // 24000 samples a beat is 120 beats a minute at 48000 Hz.
            transport.beat = static_cast<double>(transport.sample) / 24000.0;
            plugin->process(512, midi, transport, left, right, out);
            for (const float s : left)
                bad = bad || !std::isfinite(s);
            ++n;
            blocks = n;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    for (int round = 0; round < 2; ++round)
    {
        ASSERT_TRUE(plugin->openEditor());
        for (int i = 0; i < 100; ++i)
            plugin->idle();
        plugin->closeEditor();
        for (int i = 0; i < 100; ++i)
            plugin->idle();
    }
    // A closed editor's threads end on their own time, later on a loaded machine: up to 5 s.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (threadCount() > threadsBefore && std::chrono::steady_clock::now() < deadline)
    {
        plugin->idle();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    stop = true;
    // Joined before the final thread count, since the baseline was taken before this thread
    // existed.
    audio.join();
    EXPECT_GT(blocks.load(), 20) << "the audio kept running while the editor was open";
    EXPECT_FALSE(bad.load());
    EXPECT_EQ(threadCount(), threadsBefore) << "threads left behind by the editor: " << threadNames();
    EXPECT_EQ(plugin->hostTimers(), timersBefore) << "timers left registered with the host";
    plugin->release();
}

// The lambda names each instance after its format, so a failure shows which build it belongs to.
INSTANTIATE_TEST_SUITE_P(Deliverables, EveryDeliverable, testing::Values("VST3", "CLAP"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

} // namespace
} // namespace voskar::validation
