// A pattern rendered to a WAV file by a private copy of the instrument.

#include "core/OfflineRender.h"
#include "engine/PatternBank.h"
#include "support/AudioFiles.h"
#include "support/ProcessorFixture.h"

#if JUCE_LINUX
#include <csignal>
#include <sys/resource.h>
#endif

namespace voskar::test
{
namespace
{

// Fixture for the render tests. Each test works on the processor that ProcessorTest supplies and
// judges a render by reading the written file back, not by the return value alone.
class OfflineRender : public ProcessorTest
{
protected:
    // Runs the render on the message thread and passes its success flag back to the caller. True
    // says nothing about length or sound, so the tests check those on the file.
    bool render(int pattern, const juce::File& file)
    {
        return onMessageThread([&] { return processor->renderPatternToWav(pattern, file); });
    }
    // Gives the first and last pattern of the bank different lengths, so the frame count of a
    // render tells which of the two was played.
    void setLengths(int first, int last)
    {
        onMessageThread([&] {
            auto bank = defaultPatternBank();
            bank.patterns[0].length = first;
            bank.patterns[15].length = last;
            bank.songLength = 2;
            bank.song[0] = {15, 1, 0};
            bank.song[1] = {0, 1, 5};
            processor->publishPatternBank(bank);
        });
    }
    // Lists only the folder itself, without subfolders. Comparing the whole list also exposes a
    // temporary file that a failed render left behind.
    static juce::StringArray filesIn(const juce::File& folder)
    {
        juce::StringArray names;
        for (const auto& f : folder.findChildFiles(juce::File::findFiles, false))
            names.add(f.getFileName());
        // Directory order is not defined, so the names are sorted before they are compared with a
        // fixed list.
        names.sort(false);
        return names;
    }
};

#if JUCE_LINUX
// Reads one header field with the sox program, as a second opinion beside readAudioFile. If sox
// cannot be started, the returned text fails the comparison and shows up in the test's message.
juce::String soxInfo(const juce::File& file, const char* option)
{
    juce::ChildProcess sox;
    if (!sox.start(juce::StringArray{"sox", "--i", option, file.getFullPathName()}))
        return "sox did not start";
    // The output ends in a line break, which would spoil the exact string comparison.
    return sox.readAllProcessOutput().trim();
}
#endif

TEST_F(OfflineRender, ASixteenStepPatternGivesFourSecondsOfStereo24BitWav)
{
    const auto file = freshFolder("render-length").getChildFile("pattern.wav");
    ASSERT_TRUE(render(0, file)); // an unprepared instance renders at 48 kHz, 120 BPM

    const auto back = readAudioFile(file);
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(back.frames, 192000); // 16 × 1/16 at 120 BPM, then two seconds of tail
    EXPECT_EQ(back.channels, 2);
    EXPECT_EQ(back.bits, 24);
    EXPECT_EQ(back.sampleRate, 48000.0);
    EXPECT_GT(back.audio.getRMSLevel(0, 0, 96000), 0.01f);
    EXPECT_GT(back.audio.getRMSLevel(1, 0, 96000), 0.01f);
    // Frames 180000 to 191999 are the last quarter second of the tail; they are compared with the
    // two seconds in which the pattern plays.
    EXPECT_LT(back.audio.getRMSLevel(0, 180000, 12000), back.audio.getRMSLevel(0, 0, 96000))
        << "the tail dies away";
#if JUCE_LINUX
    EXPECT_EQ(soxInfo(file, "-s"), "192000");
    EXPECT_EQ(soxInfo(file, "-c"), "2");
    EXPECT_EQ(soxInfo(file, "-b"), "24");
    EXPECT_EQ(soxInfo(file, "-r"), "48000");
#endif
}

TEST_F(OfflineRender, PatternIndicesAreLimitedToTheBank)
{
    setLengths(4, 8);
    const auto folder = freshFolder("render-index");
    // Index 20 must land on 15, giving 8 × 6000 + 96000 = 144000 frames, and -1 on 0, giving 4 ×
    // 6000 + 96000 = 120000. The indices 15 and 0 themselves show that the limits are still
    // reachable.
    struct Case
    {
        int pattern;
        juce::int64 frames;
    };
    // 1/16 steps at 120 BPM are 6000 samples; the tail adds 96000.
    for (const auto c : {Case{20, 144000}, Case{15, 144000}, Case{-1, 120000}, Case{0, 120000}})
    {
        const auto file = folder.getChildFile("p" + juce::String(c.pattern) + ".wav");
        ASSERT_TRUE(render(c.pattern, file)) << c.pattern;
        EXPECT_EQ(readAudioFile(file).frames, c.frames) << c.pattern;
    }
}

TEST_F(OfflineRender, ThePatternChosenPlaysAtTheSessionRateAlongAMovingPlayHead)
{
    // Pattern 6 is silent but for its ninth step; pattern 5 (the one before) plays from its
    // first step. A play head that stood still would never reach the note.
    onMessageThread([&] {
        auto bank = defaultPatternBank();
        Pattern& late = bank.patterns[5];
        late.length = 16;
        for (int i = 0; i < 16; ++i)
            late.steps[i].flags = i == 8 ? stepGate : 0;
        processor->publishPatternBank(bank);
    });
    // At 44.1 kHz and 120 BPM a step lasts 5512.5 samples, so the ninth starts at 8 × 5512.5 =
    // 44100. A render fixed at 48 kHz would miss both the rate and the frame count below.
    prepare(*processor, 44100.0, 256);
    const auto file = freshFolder("render-late-note").getChildFile("late.wav");
    ASSERT_TRUE(render(5, file));
    const auto back = readAudioFile(file);
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(back.sampleRate, 44100.0);
    ASSERT_EQ(back.frames, 176400) << "two seconds of pattern and two of tail at 44.1 kHz";
    // The window stops 100 samples short of the ninth step, so its attack cannot leak into the
    // silence check.
    EXPECT_LT(back.audio.getMagnitude(0, 0, 44000), 1e-4f) << "eight silent steps";
    EXPECT_GT(back.audio.getRMSLevel(0, 44100, 5512), 0.01f) << "the ninth step sounds";
}

TEST_F(OfflineRender, TheLiveInstancesPlayStateAndBypassDoNotReachTheFile)
{
    // A line whose steps differ, so that a held LOOP or STUTTER repeating some of them shows.
    onMessageThread([&] {
        auto bank = defaultPatternBank();
        Pattern& line = bank.patterns[3];
        line.length = 16;
        for (int i = 0; i < 16; ++i)
        {
            // Multiples of 5 modulo 12 run through twelve different semitones before one comes
            // back: 0, 5, 10, 3, 8 and so on. Every third step is a rest, so the rhythm varies as
            // well.
            line.steps[i].semitone = static_cast<uint8_t>((i * 5) % 12);
            line.steps[i].flags = i % 3 == 2 ? 0 : stepGate;
        }
        processor->publishPatternBank(bank);
    });
    const auto folder = freshFolder("render-live");
    ASSERT_TRUE(render(3, folder.getChildFile("plain.wav")));
    const auto plain = readAudioFile(folder.getChildFile("plain.wav"));

    struct Case
    {
        const char* id;
        float value;
    };
    // Settings are not put back between cases, so they pile up: the last render runs with all nine
    // in force and must still match the plain one.
    const Case cases[] = {{"main.perf.rest", 1.0f},    {"main.perf.octUp", 1.0f},
                          {"main.perf.half", 1.0f},    {"main.perf.stutter", 1.0f},
                          {"main.perf.loop", 1.0f},    {"seq.song", 1.0f},
                          {"seq.mode", 1.0f},       {"seq.on", 0.0f},
                          {"main.bypass", 1.0f}};
    for (const auto& c : cases)
    {
        const auto file = folder.getChildFile(juce::String(c.id) + ".wav");
        // Setting and rendering share one call on the message thread, so no other message is
        // handled between them.
        onMessageThread([&] {
            setParameter(*processor, c.id, c.value);
            EXPECT_TRUE(processor->renderPatternToWav(3, file)) << c.id;
        });
        const auto back = readAudioFile(file);
        // Stops the test on a length mismatch, since the loop below reads both buffers up to the
        // same index.
        ASSERT_EQ(back.frames, plain.frames) << c.id;
        float difference = 0.0f;
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < static_cast<int>(back.frames); ++i)
                difference = std::max(difference, std::abs(back.audio.getSample(ch, i) -
                                                           plain.audio.getSample(ch, i)));
        // Exact equality also requires that two renders of one pattern are identical, so anything
        // random in the sound must start from the same state in each render.
        EXPECT_EQ(difference, 0.0f) << c.id;
        EXPECT_GT(back.audio.getRMSLevel(0, 0, 96000), 0.01f) << c.id;
        EXPECT_EQ(processor->parameters.getRawParameterValue(c.id)->load(), c.value)
            << "the live instance keeps its own setting";
    }
}

TEST_F(OfflineRender, TheStandaloneProgramRendersItsOwnSoundNotTheDefaults)
{
    const auto folder = freshFolder("render-standalone");
    auto standalone = makeStandaloneProcessor();
    letMessageLoopRun(250); // past the program's first restore
    // Applies the same two settings to whichever instance it is given, then renders pattern 0, so
    // the two files may differ only through the kind of instance.
    const auto renderOf = [&](VoskarAudioProcessor& p, const char* name) {
        const auto file = folder.getChildFile(name);
        onMessageThread([&] {
            setParameter(p, "snd.flt.cutoff", 3000.0f);
            setParameter(p, "snd.flt.reso", 90.0f);
            EXPECT_TRUE(p.renderPatternToWav(0, file)) << name;
        });
        return readAudioFile(file).audio;
    };
    const auto fromStandalone = renderOf(*standalone, "standalone.wav");
    const auto fromPlugin = renderOf(*processor, "plugin.wav");
    onMessageThread([&] {
        setParameter(*processor, "snd.flt.cutoff", 800.0f);
        setParameter(*processor, "snd.flt.reso", 40.0f);
    });
    ASSERT_TRUE(render(0, folder.getChildFile("defaults.wav")));
    const auto defaults = readAudioFile(folder.getChildFile("defaults.wav")).audio;

    ASSERT_EQ(fromStandalone.getNumSamples(), fromPlugin.getNumSamples());
    // Two peak differences on the left channel: one between the two instances, which must be zero,
    // and one against other filter settings, which must be clear. Without the second, renders that
    // ignored the settings altogether would pass.
    float same = 0.0f, differs = 0.0f;
    for (int i = 0; i < fromPlugin.getNumSamples(); ++i)
    {
        same =
            std::max(same, std::abs(fromStandalone.getSample(0, i) - fromPlugin.getSample(0, i)));
        differs =
            std::max(differs, std::abs(defaults.getSample(0, i) - fromPlugin.getSample(0, i)));
    }
    EXPECT_EQ(same, 0.0f);
    EXPECT_GT(differs, 0.05f) << "the settings are audible, so a render from defaults shows";
    destroyOnMessageThread(standalone);
}

TEST_F(OfflineRender, AFailedRenderLeavesNoFileAndKeepsAnEarlierOne)
{
    const auto folder = freshFolder("render-failures");
    const auto blocker = folder.getChildFile("not-a-folder");
    ASSERT_TRUE(blocker.replaceWithText("x"));
    // The parent of this path is a plain file, so the target can never be created, whatever the
    // user's permissions.
    const auto impossible = blocker.getChildFile("pattern.wav");
    EXPECT_FALSE(render(0, impossible));
    EXPECT_FALSE(impossible.exists());
    EXPECT_EQ(filesIn(folder), juce::StringArray{"not-a-folder"});

    // A replaced file is only replaced by a complete one.
    const auto target = folder.getChildFile("pattern.wav");
    ASSERT_TRUE(target.replaceWithText("an earlier take"));
    ASSERT_TRUE(render(0, target));
    EXPECT_EQ(readAudioFile(target).frames, 192000);

#if JUCE_LINUX
    // A disk that fills up during the render: the write fails and the earlier file stays.
    const auto renderOntoFullDisk = [&](rlim_t bytes) {
        rlimit saved{};
        EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // Writing past the cap raises SIGXFSZ, which ends the process by default. When it is
        // ignored, the write returns an error that the renderer can report.
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        // Only the soft limit is lowered; an unprivileged process could not raise the hard limit
        // again.
        small.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const bool rendered = render(0, target);
        // The cap goes before the old handler comes back, so no write can meet the cap with the
        // default action in place.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
        return rendered;
    };
    ASSERT_TRUE(target.replaceWithText("an earlier take"));
    // The full file holds 192000 frames of 6 bytes, 1152000 bytes plus its header, so this cap
    // strikes after about a quarter of the audio.
    EXPECT_FALSE(renderOntoFullDisk(300000));
    EXPECT_EQ(target.loadFileAsString(), "an earlier take");
    EXPECT_EQ(filesIn(folder), (juce::StringArray{"not-a-folder", "pattern.wav"}));

    // A disk that fills up only in the last buffer, flushed when the file closes: every
    // write reported success, the short file is still refused.
    const auto whole = folder.getChildFile("whole.wav");
    ASSERT_TRUE(render(0, whole));
    // The size comes from a finished render of the same pattern. Cutting 100 bytes from it loses
    // only the last 16 or so frames.
    const auto complete = static_cast<rlim_t>(whole.getSize());
    ASSERT_TRUE(whole.deleteFile());
    EXPECT_FALSE(renderOntoFullDisk(complete - 100));
    EXPECT_EQ(target.loadFileAsString(), "an earlier take");
#endif
}

} // namespace
} // namespace voskar::test
