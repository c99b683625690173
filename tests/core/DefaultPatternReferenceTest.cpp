// The default pattern played through the whole processor at x2 and x4 equals the stored
// reference renders sample by sample, on both channels.

#include "support/ProcessorFixture.h"
#include "support/ReferenceRenders.h"
#include "support/TestPlayHead.h"

#include <algorithm>
#include <vector>

namespace voskar::test
{

// Declared outside the unnamed namespace, which would give the name internal linkage and keep it
// from matching a definition in another source file.
extern const char* const defaultPatternReferenceRenders;

namespace
{

constexpr double rate = 48000.0;
constexpr int block = 512;
constexpr int blocks = 32;
// 16384 samples for each factor, about a third of a second.
constexpr int length = block * blocks;

TEST(DefaultPatternReference, RendersAsStoredAtBothFactors)
{
    // Both renders are appended end to end, x2 first and x4 from index length on; the comparison
    // below depends on that order.
    std::vector<float> left, right;
    for (const float quality : {0.0f, 1.0f})
    {
        // A new processor for each factor, so no voice or filter state carries over from the x2
        // render into the x4 one.
        auto p = makeProcessor();
        p->setIsotopeCode(0x5eed);
        setParameter(*p, "main.quality", quality);
        setParameter(*p, "seq.on", 1.0f);
        prepare(*p, rate, block);
        TestPlayHead head;
        head.playing = true;
        head.ppq = 0.0;
        p->setPlayHead(&head);
        juce::AudioBuffer<float> buffer(2, block);
        for (int b = 0; b < blocks; ++b)
        {
            juce::MidiBuffer midi;
            p->processBlock(buffer, midi);
            left.insert(left.end(), buffer.getReadPointer(0), buffer.getReadPointer(0) + block);
            right.insert(right.end(), buffer.getReadPointer(1), buffer.getReadPointer(1) + block);
            *head.ppq += block / (rate * 60.0 / 120.0);
        }
        p->setPlayHead(nullptr);
        destroyOnMessageThread(p);
    }
    // Checked before the write below, so a silent render can't be stored as the reference.
    ASSERT_NE(*std::max_element(left.begin(), left.end()), 0.0f) << "the pattern plays";
    if (writeReferenceRenders(left, "defaultPatternReferenceRenders",
                              "The default pattern through the processor at x2 and x4"))
        GTEST_SKIP() << "reference renders written";

    const auto reference = decodeReferenceRenders(defaultPatternReferenceRenders);
    ASSERT_EQ(reference.size(), left.size());
    for (int f = 0; f < 2; ++f)
    {
        const std::string factor = f == 0 ? "x2" : "x4";
        // The reference holds one channel, and left and right are both compared with it, so a
        // difference between the channels fails too.
        expectSameRender(left.data() + f * length, reference.data() + f * length, length, 1.0e-5f,
                         factor + " left");
        expectSameRender(right.data() + f * length, reference.data() + f * length, length, 1.0e-5f,
                         factor + " right");
    }
}

} // namespace
} // namespace voskar::test
