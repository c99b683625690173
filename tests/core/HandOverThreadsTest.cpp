// What the message side and the audio thread hand to each other, exercised from both threads
// at once: the pattern bank slot, the shapes and macro map, the interface's MIDI queue, the
// telemetry and the voice scope ring. The checks here are coarse; the point is to run under
// ThreadSanitizer (the CI's TSan stage), which reports any access the hand-overs leave unguarded.

#include "support/ProcessorFixture.h"

#include <atomic>
#include <cmath>
#include <thread>

namespace voskar::test
{
namespace
{

// What one round of the message side hands over: a bank with one pattern's length changed, a
// modulator shape and a macro map that alternates between the default and an empty one.
struct MessageSideRound
{
    explicit MessageSideRound(int round)
    {
        bank.patterns[round % patternsPerBank].length = 1 + round % 64;
        resetModShape(shape);
        if (round % 2 == 0)
            setDefaultMacroMap(map);
        else
            clearMacroMap(map);
    }
    PatternBankData bank;
    ModShape shape;
    MacroMap map;
};

class HandOverThreads : public ProcessorTest
{
protected:
    // Runs blocks on a thread of its own until the message side is done.
    template<typename MessageSide>
    void whileAudioRuns(MessageSide&& messageSide)
    {
        prepare(*processor, 48000.0, 128);
        setParameter(*processor, "seq.on", 1.0f);
        std::atomic<bool> stop{false};
        std::atomic<int> blocks{0};
        std::atomic<bool> finite{true};
        std::thread audio([&] {
            juce::AudioBuffer<float> buffer(2, 128);
            int n = 0;
            while (!stop.load() || n < 50)
            {
                juce::MidiBuffer midi;
                if (n % 8 == 0)
                    midi.addEvent(
                        juce::MidiMessage::noteOn(1, 36 + n % 12, static_cast<juce::uint8>(100)),
                        0);
                if (n % 8 == 4)
                    midi.addEvent(juce::MidiMessage::noteOff(1, 36 + (n - 4) % 12), 0);
                buffer.clear();
                processor->processBlock(buffer, midi);
                for (int i = 0; i < 128; ++i)
                    finite = finite.load() && std::isfinite(buffer.getSample(0, i));
                blocks = ++n;
            }
        });
        messageSide();
        stop = true;
        audio.join();
        EXPECT_GE(blocks.load(), 50);
        EXPECT_TRUE(finite.load());
    }
};

TEST_F(HandOverThreads, PatternBanksPublishedAndCollectedWhileBlocksRun)
{
    whileAudioRuns([&] {
        for (int round = 0; round < 200; ++round)
        {
            const MessageSideRound changes(round);
            onMessageThread([&] {
                processor->publishPatternBank(changes.bank);
                processor->timerCallback();
            });
        }
    });
}

TEST_F(HandOverThreads, ShapesAndMacroMapsHandedOverWhileBlocksRun)
{
    whileAudioRuns([&] {
        for (int round = 0; round < 200; ++round)
        {
            const MessageSideRound changes(round);
            onMessageThread([&] {
                processor->setModShape(round % modulatorSlots, changes.shape, false);
                processor->applyMacroMap(changes.map);
            });
        }
    });
}

TEST_F(HandOverThreads, InterfaceMidiTelemetryAndScopeWhileBlocksRun)
{
    whileAudioRuns([&] {
        int32_t lastPublish = -1;
        float sum = 0.0f;
        for (int round = 0; round < 2000; ++round)
        {
            processor->queueUiMidi(round % 2 == 0
                                       ? juce::MidiMessage::pitchWheel(1, round % 16384)
                                       : juce::MidiMessage::controllerEvent(1, 1, round % 128));
            const auto values = processor->telemetry.snapshot();
            lastPublish = std::max(lastPublish, values.publishCount);
            const int32_t at = processor->voiceScope.writeIndex.load(std::memory_order_acquire);
            sum += processor->voiceScope
                       .samples[static_cast<size_t>((at + VoiceScopeRing::size - 1) %
                                                    VoiceScopeRing::size)]
                       .load(std::memory_order_relaxed);
            if (round % 100 == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_GT(lastPublish, 0) << "the telemetry was published while the test read it";
        EXPECT_TRUE(std::isfinite(sum));
    });
}

// Hosts may save a state from a thread of their own (the framework's VST3 wrapper on Linux runs
// the plug-in's message loop on another thread than the host's calls) while the timer and the
// editor replace the bank, the shapes and the macro map, and MUTATE runs, records its history
// and keeps pattern snapshots.
TEST_F(HandOverThreads, AStateSavedOnAHostThreadWhileBanksShapesAndMutateChange)
{
    whileAudioRuns([&] {
        std::atomic<bool> done{false};
        std::atomic<int> saves{0};
        std::atomic<bool> allSaved{true};
        std::thread host([&] {
            while (!done.load() || saves.load() < 20)
            {
                juce::MemoryBlock state;
                processor->getStateInformation(state);
                allSaved = allSaved.load() && state.getSize() > 1000;
                ++saves;
            }
        });
        for (int round = 0; round < 200; ++round)
        {
            const MessageSideRound changes(round);
            onMessageThread([&] {
                processor->publishPatternBank(changes.bank);
                processor->setModShape(round % modulatorSlots, changes.shape, false);
                processor->applyMacroMap(changes.map);
                processor->mutatePattern(round % 3);
                processor->storePatternSnapshot(round % 2);
                processor->timerCallback();
            });
        }
        done = true;
        host.join();
        EXPECT_GE(saves.load(), 20);
        EXPECT_TRUE(allSaved.load());
        juce::MemoryBlock last;
        processor->getStateInformation(last);
        const auto saved = juce::AudioProcessor::getXmlFromBinary(last.getData(),
                                                                   static_cast<int>(last.getSize()));
        ASSERT_NE(saved, nullptr);
        const auto* history = saved->getChildByName("MUTATEHISTORY");
        ASSERT_NE(history, nullptr);
        EXPECT_EQ(history->getNumChildElements(), static_cast<int>(maxMutateHistory));
    });
}

} // namespace
} // namespace voskar::test
