// The standalone program's reference loop: loading, playing, the transport link, and the
// loop in the audio callback.

#include "core/LoopPlayer.h"
#include "support/AudioFiles.h"
#include "support/ProcessorFixture.h"

#include <thread>

namespace voskar::test
{
namespace
{

constexpr double pi = 3.14159265358979323846;

// One second of a 441 Hz sine at 44.1 kHz: exactly 441 cycles.
juce::File monoSine(const juce::String& folderName)
{
    const auto file = freshFolder(folderName).getChildFile("loop.wav");
    writeWavFile(file, 44100.0, 1, 44100, [](int, int i) {
        return 0.5f * static_cast<float>(std::sin(2.0 * pi * 441.0 * i / 44100.0));
    });
    return file;
}

// Plays the loop from its start and renders count samples of it, giving the reader thread
// a moment to read ahead first, as a running device would.
juce::AudioBuffer<float> renderSounding(LoopPlayer& player, int count)
{
    juce::AudioBuffer<float> block(2, 512), out(2, count);
    player.rewind();
    player.start();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    for (int pos = 0; pos < count; pos += 512)
    {
        const int n = std::min(512, count - pos);
        player.render(block, n);
        for (int c = 0; c < 2; ++c)
            out.copyFrom(c, pos, block, c, 0, n);
        // About twice real time, so the reader thread keeps ahead.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return out;
}

int upwardCrossings(const juce::AudioBuffer<float>& audio, int start, int count)
{
    int crossings = 0;
    for (int i = start + 1; i < start + count; ++i)
        if (audio.getSample(0, i - 1) < 0.0f && audio.getSample(0, i) >= 0.0f)
            ++crossings;
    return crossings;
}

TEST(LoopPlayer, RefusedFilesSayWhyAndKeepTheCurrentLoop)
{
    const auto file = monoSine("loop-refusals");
    const auto folder = file.getParentDirectory();
    const auto text = folder.getChildFile("notes.txt");
    ASSERT_TRUE(text.replaceWithText("not audio at all"));

    LoopPlayer player;
    ASSERT_TRUE(player.loadFile(file, nullptr));

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    const auto patterns = formats.getWildcardForAllFormats();
    ASSERT_TRUE(patterns.contains("*.wav") && patterns.contains("*.flac") &&
                patterns.contains("*.ogg") && patterns.contains("*.aif"));

    struct Case
    {
        juce::File file;
        juce::String error;
    };
    const Case cases[] = {
        {folder, "File not found: " + folder.getFullPathName()},
        {folder.getChildFile("missing.wav"),
         "File not found: " + folder.getChildFile("missing.wav").getFullPathName()},
        {juce::File(), "File not found: "},
        {text,
         "\"notes.txt\" is not a supported audio file.\nSupported: " + patterns.replace(";", "  ")},
    };
    for (const auto& c : cases)
    {
        juce::String error;
        EXPECT_FALSE(player.loadFile(c.file, &error));
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(player.hasFile());
        EXPECT_EQ(player.getFile(), file);
    }
    EXPECT_FALSE(player.supportedPatterns().containsChar(';'));
}

TEST(LoopPlayer, AMonoFileAtAnotherRatePlaysInTuneOnBothChannels)
{
    LoopPlayer player;
    juce::AudioBuffer<float> block(2, 512);
    player.render(block, 512);
    EXPECT_EQ(block.getMagnitude(0, 512), 0.0f) << "nothing before a file and a prepare";

    ASSERT_TRUE(player.loadFile(monoSine("loop-mono"), nullptr));
    EXPECT_EQ(player.getFileChannels(), 1);
    player.prepare(512, 48000.0);
    EXPECT_NEAR(player.getLengthSeconds(), 1.0, 1e-3);

    const auto out = renderSounding(player, 24000); // half a second at 48 kHz
    EXPECT_GT(out.getRMSLevel(0, 0, 24000), 0.3f);
    for (int i = 0; i < 24000; ++i)
        ASSERT_EQ(out.getSample(0, i), out.getSample(1, i)) << i;
    // 441 Hz resampled to the device rate: 220.5 cycles in half a second.
    EXPECT_NEAR(upwardCrossings(out, 0, 24000), 220, 2);

    // While the message thread holds the transport, the audio thread does not wait for it.
    const double position = player.getPositionSeconds();
    {
        const juce::SpinLock::ScopedLockType held(player.transportLock);
        player.render(block, 512);
    }
    EXPECT_EQ(block.getMagnitude(0, 512), 0.0f);
    EXPECT_EQ(player.getPositionSeconds(), position);
    player.render(block, 512);
    EXPECT_GT(block.getMagnitude(0, 512), 0.1f);
    EXPECT_GT(player.getPositionSeconds(), position);
}

TEST(LoopPlayer, LoopingSeekingAndStartNearTheEnd)
{
    LoopPlayer player;
    ASSERT_TRUE(player.loadFile(monoSine("loop-positions"), nullptr));
    player.prepare(512, 48000.0);
    const double length = player.getLengthSeconds();
    player.setLooping(false); // a looping file shows its end as its start

    struct SeekCase
    {
        double seconds, expected;
    };
    for (const auto c : {SeekCase{-3.0, 0.0}, SeekCase{0.25, 0.25}, SeekCase{1000.0, length}})
    {
        player.seek(c.seconds);
        EXPECT_NEAR(player.getPositionSeconds(), c.expected, 1.0 / 48000.0) << c.seconds;
    }

    // With looping off a start right at the end begins again; 0.02 s before it plays those.
    EXPECT_FALSE(player.isLooping());
    struct StartCase
    {
        double before, expected;
    };
    for (const auto c : {StartCase{0.005, 0.0}, StartCase{0.02, length - 0.02}})
    {
        player.stop();
        player.seek(length - c.before);
        player.start();
        EXPECT_TRUE(player.isPlaying());
        EXPECT_NEAR(player.getPositionSeconds(), c.expected, 1.0 / 48000.0) << c.before;
    }

    // Past the end a looping file goes on sounding; one that does not loop falls silent.
    for (const bool looping : {true, false})
    {
        player.setLooping(looping);
        const auto out = renderSounding(player, 72000); // 1.5 s
        EXPECT_GT(out.getRMSLevel(0, 0, 24000), 0.3f) << looping;
        if (looping)
            EXPECT_GT(out.getRMSLevel(0, 60000, 12000), 0.3f);
        else
            EXPECT_EQ(out.getMagnitude(0, 60000, 12000), 0.0f);
    }

    player.release();
    EXPECT_FALSE(player.isPrepared());
    juce::AudioBuffer<float> block(2, 256);
    player.render(block, 256);
    EXPECT_EQ(block.getMagnitude(0, 256), 0.0f) << "silence after release";
}

TEST(LoopPlayer, OnlyTheStandaloneInstanceHasOneAndTheTransportSwitchLeadsIt)
{
    auto plugin = makeProcessor();
    EXPECT_EQ(plugin->loopPlayer, nullptr);
    EXPECT_EQ(plugin->recorder, nullptr);
    onMessageThread([&] { plugin->setLoopPlaying(true); });
    EXPECT_FALSE(plugin->transportPlaying.load()) << "no own transport to switch";
    destroyOnMessageThread(plugin);

    auto standalone = makeStandaloneProcessor();
    ASSERT_NE(standalone->loopPlayer, nullptr);
    ASSERT_NE(standalone->recorder, nullptr);
    auto& player = *standalone->loopPlayer;
    prepare(*standalone, 48000.0, 1); // a block of 1 prepares the loop for 1 sample
    EXPECT_TRUE(player.isPrepared());
    EXPECT_EQ(standalone->loopBuffer.getNumSamples(), 1);
    EXPECT_EQ(standalone->loopBuffer.getNumChannels(), 2);

    // Without a file the switch only runs the transport.
    onMessageThread([&] { standalone->setLoopPlaying(true); });
    EXPECT_TRUE(standalone->transportPlaying.load());
    EXPECT_FALSE(player.isPlaying());
    onMessageThread([&] { standalone->setLoopPlaying(false); });

    onMessageThread([&] { ASSERT_TRUE(player.loadFile(monoSine("loop-link"), nullptr)); });
    struct Case
    {
        bool linked;
        bool loopPlays;
    };
    for (const auto c : {Case{true, true}, Case{false, false}})
    {
        standalone->loopWithSequencer = c.linked;
        onMessageThread([&] {
            player.seek(0.5);
            standalone->setLoopPlaying(true);
        });
        EXPECT_TRUE(standalone->transportPlaying.load());
        EXPECT_EQ(player.isPlaying(), c.loopPlays);
        EXPECT_NEAR(player.getPositionSeconds(), c.linked ? 0.0 : 0.5, 1e-3);

        // Starting a running transport again does not restart the loop.
        onMessageThread([&] {
            player.seek(0.25);
            standalone->setLoopPlaying(true);
        });
        EXPECT_NEAR(player.getPositionSeconds(), 0.25, 1e-3);

        onMessageThread([&] { standalone->setLoopPlaying(false); });
        EXPECT_FALSE(standalone->transportPlaying.load());
        EXPECT_FALSE(player.isPlaying());
        EXPECT_NEAR(player.getPositionSeconds(), c.linked ? 0.0 : 0.25, 1e-3);
    }

    // MIDI start and stop reach the switch through the timer.
    standalone->loopWithSequencer = true;
    standalone->transportRequest = 1;
    letMessageLoopRun(250);
    EXPECT_TRUE(standalone->transportPlaying.load());
    EXPECT_TRUE(player.isPlaying());
    standalone->transportRequest = 2;
    letMessageLoopRun(250);
    EXPECT_FALSE(standalone->transportPlaying.load());
    EXPECT_FALSE(player.isPlaying());
    destroyOnMessageThread(standalone);
}

TEST(LoopPlayer, TheStandaloneCallbackMixesTheLoopAndRecordsWithOrWithoutIt)
{
    auto standalone = makeStandaloneProcessor();
    prepare(*standalone, 48000.0, 512);
    auto& player = *standalone->loopPlayer;
    const auto folder = freshFolder("loop-callback");
    onMessageThread([&] {
        ASSERT_TRUE(player.loadFile(monoSine("loop-callback-file"), nullptr));
        player.start();
    });

    // Blocks at about twice real time; the output's RMS over the last 20 of them.
    juce::AudioBuffer<float> buffer(2, 512);
    juce::MidiBuffer midi;
    const auto run = [&](int blocks) {
        double sum = 0.0;
        for (int b = 0; b < blocks; ++b)
        {
            standalone->processBlock(buffer, midi);
            if (b >= blocks - 20)
                sum += buffer.getRMSLevel(1, 0, 512) * buffer.getRMSLevel(1, 0, 512);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return std::sqrt(sum / 20.0);
    };
    const double sine = 0.5 / std::sqrt(2.0);

    struct Case
    {
        bool withSequencer;
        float levelDb;
        double expectedRms;
        bool loopPeak;
    };
    const Case cases[] = {
        {false, -6.0f, sine * std::pow(10.0, -0.3), true},
        {false, 0.0f, sine, true},
        {false, -60.0f, 0.0, true}, // silent, but the loop's own peak still shows
        {true, -6.0f, 0.0, false},  // "WITH SEQ" and the transport stands
    };
    for (const auto& c : cases)
    {
        standalone->loopWithSequencer = c.withSequencer;
        standalone->loopLevelDb = c.levelDb;
        EXPECT_NEAR(run(40), c.expectedRms, 0.01) << c.levelDb << " " << c.withSequencer;
        EXPECT_EQ(standalone->loopPeak.load() > 0.4f, c.loopPeak) << c.levelDb;
    }
    std::array<float, 8192> scope{};
    EXPECT_GT(standalone->loopScope.pull(scope.data(), 8192), 4000);
    EXPECT_GT(*std::max_element(scope.begin(), scope.end()), 0.4f);

    // The recording takes the output before the loop unless "REC LOOP" is on.
    standalone->loopWithSequencer = false;
    standalone->loopLevelDb = 0.0f;
    for (const bool withLoop : {false, true})
    {
        standalone->recordLoop = withLoop;
        const auto file = folder.getChildFile(withLoop ? "with.wav" : "without.wav");
        onMessageThread(
            [&] { ASSERT_TRUE(standalone->recorder->start(file, 48000.0, 0, nullptr)); });
        run(40);
        onMessageThread([&] { standalone->recorder->stop(); });
        const auto back = readAudioFile(file);
        ASSERT_EQ(back.frames, 40 * 512) << withLoop;
        EXPECT_NEAR(back.audio.getRMSLevel(1, 20 * 512, 20 * 512), withLoop ? sine : 0.0, 0.01)
            << withLoop;
    }
    destroyOnMessageThread(standalone);
}

} // namespace
} // namespace voskar::test
