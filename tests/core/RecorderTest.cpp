// The standalone program's recorder: its refusals, and what reaches the file.

#include "core/Recorder.h"
#include "support/AudioFiles.h"

#include <gtest/gtest.h>

#include <vector>

namespace voskar::test
{
namespace
{

// Two channels of a known signal, handed over in blocks as the audio thread does.
struct Signal
{
    // The declaration order matters: right is sized from left.size(), so left has to be
    // initialised first.
    std::vector<float> left, right;
    explicit Signal(int frames)
        : left(static_cast<size_t>(frames))
        , right(left.size())
    {
        for (int i = 0; i < frames; ++i)
        {
            // The channels differ in level, frequency and phase, so swapped or duplicated channels
            // would fail the sample comparison.
            left[static_cast<size_t>(i)] = 0.5f * std::sin(0.01f * static_cast<float>(i));
            right[static_cast<size_t>(i)] = -0.25f * std::cos(0.003f * static_cast<float>(i));
        }
    }
    // Calls write() once per block on the calling thread. The block size must be positive, since
    // zero would never advance the position.
    void feed(Recorder& recorder, int block) const
    {
        for (size_t pos = 0; pos < left.size(); pos += static_cast<size_t>(block))
        {
            const float* channels[2] = {left.data() + pos, right.data() + pos};
            // The last block carries only what remains: 20000 frames in blocks of 480 make 41 full
            // blocks and one of 320.
            recorder.write(channels, static_cast<int>(std::min<size_t>(block, left.size() - pos)));
        }
    }
};

TEST(Recorder, RefusalsSayWhyAndLeaveNoFile)
{
    const auto folder = freshFolder("recorder-refusals");
    const auto blocker = folder.getChildFile("not-a-folder");
    // A regular file stands where a parent folder would be needed, so creating "sub" beneath it
    // has to fail.
    ASSERT_TRUE(blocker.replaceWithText("x"));

    struct Case
    {
        juce::File file;
        double rate;
        int format;
        juce::String error;
    };
    const Case cases[] = {
        {folder.getChildFile("a.wav"), 0.0, 0, "The audio device is not running."},
        {folder.getChildFile("b.wav"), -44100.0, 0, "The audio device is not running."},
        {blocker.getChildFile("sub").getChildFile("c.wav"), 48000.0, 0,
         "Could not write to " + blocker.getChildFile("sub").getFullPathName()},
        // FLAC stores rates below 655,350 Hz only.
        {folder.getChildFile("d.flac"), 700000.0, 1, "This format cannot record at 700000 Hz."},
    };
    // One recorder serves all the cases, so each refusal must also leave it idle for the next
    // start.
    Recorder recorder;
    for (const auto& c : cases)
    {
        juce::String error;
        EXPECT_FALSE(recorder.start(c.file, c.rate, c.format, &error)) << c.error;
        EXPECT_EQ(error, c.error);
        EXPECT_FALSE(c.file.exists()) << c.error;
        EXPECT_FALSE(recorder.isRecording());
    }
    // The error pointer is optional: a refusal with nullptr must still return false.
    EXPECT_FALSE(recorder.start(folder.getChildFile("e.wav"), 0.0, 0, nullptr));
}

TEST(Recorder, AWavRecordingHoldsExactlyTheAcceptedSamples)
{
    const auto folder = freshFolder("recorder-wav");
    const Signal signal(20000);
    Recorder recorder;
    // Code 7 is no format of its own: it records WAV.
    const auto file = folder.getChildFile("take" + Recorder::extensionFor(7));
    ASSERT_TRUE(recorder.start(file, 48000.0, 7, nullptr));
    EXPECT_TRUE(recorder.isRecording());
    signal.feed(recorder, 480);
    EXPECT_EQ(recorder.getSamplesWritten(), 20000);
    // The length follows from frames over rate: 20000 / 48000 is about 0.4167 seconds.
    EXPECT_NEAR(recorder.getRecordedSeconds(), 20000.0 / 48000.0, 1e-12);
    // Stop comes before the file is read back, so the check sees a finished recording.
    recorder.stop();
    EXPECT_FALSE(recorder.isRecording());
    // The recorder still names its last file after stopping.
    EXPECT_EQ(recorder.getFile(), file);

    const auto back = readAudioFile(file);
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(file.getFileExtension(), ".wav");
    EXPECT_EQ(back.frames, 20000);
    EXPECT_EQ(back.channels, 2);
    EXPECT_EQ(back.bits, 24);
    EXPECT_EQ(back.sampleRate, 48000.0);
    // One step of a signed 24-bit sample is 1 / 2^23, so the largest error allowed in either
    // channel is a single step.
    const float lsb = 1.0f / 8388608.0f;
    float worst = 0.0f;
    for (int i = 0; i < 20000; ++i)
        worst = std::max({worst, std::abs(back.audio.getSample(0, i) - signal.left[size_t(i)]),
                          std::abs(back.audio.getSample(1, i) - signal.right[size_t(i)])});
    EXPECT_LE(worst, lsb);
}

TEST(Recorder, FlacAndOggRecordingsReadBackWithTwoChannelsAndEveryFrame)
{
    const auto folder = freshFolder("recorder-codecs");
    const Signal signal(24000);
    struct Case
    {
        int format;
        const char* extension;
    };
    for (const auto c : {Case{1, ".flac"}, Case{2, ".ogg"}})
    {
        EXPECT_EQ(Recorder::extensionFor(c.format), c.extension);
        Recorder recorder;
        const auto file = folder.getChildFile("take" + Recorder::extensionFor(c.format));
        ASSERT_TRUE(recorder.start(file, 44100.0, c.format, nullptr)) << c.extension;
        // 24000 is not a multiple of 512, so the final block has 448 frames and the codecs must
        // keep that short tail too.
        signal.feed(recorder, 512);
        recorder.stop();
        const auto back = readAudioFile(file);
        ASSERT_TRUE(back.ok) << c.extension;
        EXPECT_EQ(back.channels, 2) << c.extension;
        EXPECT_EQ(back.frames, 24000) << c.extension;
        EXPECT_EQ(back.sampleRate, 44100.0) << c.extension;
        // A sine of amplitude 0.5 has an RMS of about 0.354. The 0.3 limit leaves room for lossy
        // coding yet rejects silence or the quieter right channel, at about 0.177.
        EXPECT_GT(back.audio.getRMSLevel(0, 0, 24000), 0.3f) << c.extension;
    }
}

TEST(Recorder, ABlockMetByABusyLockOrAFullBufferIsSkippedAndNotCounted)
{
    const auto folder = freshFolder("recorder-busy");
    const Signal signal(1024);
    Recorder recorder;
    const auto file = folder.getChildFile("take.wav");
    ASSERT_TRUE(recorder.start(file, 48000.0, 0, nullptr));
    signal.feed(recorder, 512);
    {
        // This thread holds the lock itself and a SpinLock is not re-entrant, so write() must give
        // up at once; waiting here would hang the test.
        const juce::SpinLock::ScopedLockType held(recorder.writerLock);
        signal.feed(recorder, 512); // both blocks meet the held lock
    }
    // Only the first feed counts: 2 blocks of 512 frames. The two skipped blocks add nothing.
    EXPECT_EQ(recorder.getSamplesWritten(), 1024);
    signal.feed(recorder, 512);
    EXPECT_EQ(recorder.getSamplesWritten(), 2048);
    // A block larger than the writer's buffer finds no room and is lost whole.
    Signal(70000).feed(recorder, 70000);
    EXPECT_EQ(recorder.getSamplesWritten(), 2048);

    // A new start finishes the first file completely before the second begins.
    const auto second = folder.getChildFile("second.wav");
    // There is no stop() before this start, so start() itself has to close the running recording.
    ASSERT_TRUE(recorder.start(second, 48000.0, 0, nullptr));
    // The first file holds the two accepted feeds, 2 x 1024 frames, and is readable as soon as
    // start() returns.
    EXPECT_EQ(readAudioFile(file).frames, 2048);
    // The count belongs to the current recording and begins again at zero.
    EXPECT_EQ(recorder.getSamplesWritten(), 0);
    signal.feed(recorder, 256);
    recorder.stop();
    EXPECT_EQ(readAudioFile(second).frames, 1024);
}

} // namespace
} // namespace voskar::test
