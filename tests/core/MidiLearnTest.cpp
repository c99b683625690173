// MIDI learn as the knob menu and a controller use it: arming, learning, relearning,
// forgetting, restored ranges, and which parameters can be learnt.

#include "core/StateTags.h"
#include "support/ProcessorFixture.h"

#include <vector>

namespace voskar::test
{
namespace
{

// Checks the controller-to-parameter table by feeding controller messages straight to the
// processor and reading the parameters and the table back. One test replays a list of scripted
// scenarios, each on a freshly set up processor; the others restore a saved table from XML, clear
// it, or ask which parameters may be learnt. Expected values pass through the parameter's own
// range conversion, so the comparisons also hold where a parameter snaps to steps. In the table
// and in the armed slot, -1 stands for no parameter.
class MidiLearn : public ProcessorTest
{
protected:
    int index(const char* id) const { return processor->parameterIndexForId(id); }
    float normalised(const char* id) const
    {
        return processor->parameters.getParameter(id)->getValue();
    }
    // x as the parameter stores it: stepped parameters land on their nearest step.
    float legal(const char* id, float x) const
    {
        const auto* p = processor->parameters.getParameter(id);
        return p->convertTo0to1(p->convertFrom0to1(x));
    }
    // Calls the processor directly without rendering a block, so whatever the message does must be
    // visible as soon as this returns.
    void controller(int c, int v, int channel = 1)
    {
        processor->handleMidiMessage(juce::MidiMessage::controllerEvent(channel, c, v), 0);
    }
};

TEST_F(MidiLearn, ScenariosOfArmingLearningAndForgetting)
{
    struct Step
    {
        enum
        {
            arm,
            cc,
            cancel,
            forget
        } kind;
        // Used by arm and forget; cancel and cc leave it null and never look it up.
        const char* id;
        int controller = 0, value = 0;
    };
    struct Scenario
    {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::pair<int, const char*>> slots; // controller -> parameter (or none)
        // Values are in the 0 to 1 range before snapping; legal() rounds them when they are
        // compared.
        std::vector<std::pair<const char*, float>> values;
        // Null means that no learn may be pending at the end, so armedParameter must read -1.
        const char* stillArmed;
    };
    // Several scenarios end with a controller message that would show a leftover assignment. When
    // A is learnt again, CC 30 at 127 leaves it at 1.0, and the last CC 20 at 0 would pull it down
    // to 0.0 if CC 20 still drove it.
    const Scenario scenarios[] = {
        {"arming A and moving CC 20 moves A at once",
         {{Step::arm, "snd.flt.cutoff"}, {Step::cc, nullptr, 20, 64}},
         {{20, "snd.flt.cutoff"}},
         {{"snd.flt.cutoff", 64.0f / 127.0f}},
         nullptr},
        {"learning A again moves it to the new controller",
         {{Step::arm, "snd.env.mod"},
          {Step::cc, nullptr, 20, 0},
          {Step::arm, "snd.env.mod"},
          {Step::cc, nullptr, 30, 127},
          {Step::cc, nullptr, 20, 0}},
         {{20, nullptr}, {30, "snd.env.mod"}},
         {{"snd.env.mod", 1.0f}},
         nullptr},
        {"a controller drives one parameter: B takes CC 30 from A",
         {{Step::arm, "snd.env.mod"},
          {Step::cc, nullptr, 30, 127},
          {Step::arm, "snd.flt.reso"},
          {Step::cc, nullptr, 30, 0}},
         {{30, "snd.flt.reso"}},
         {{"snd.env.mod", 1.0f}, {"snd.flt.reso", 0.0f}},
         nullptr},
        {"controllers 120 to 127 do not complete a learn",
         {{Step::arm, "snd.env.mod"}, {Step::cc, nullptr, 121, 127}},
         {},
         {},
         "snd.env.mod"},
        {"a cancelled learn assigns nothing",
         {{Step::arm, "snd.env.mod"}, {Step::cancel, nullptr}, {Step::cc, nullptr, 20, 127}},
         {{20, nullptr}},
         {},
         nullptr},
        {"a learnt macro controller drives its parameter instead of the macro",
         {{Step::arm, "snd.env.mod"}, {Step::cc, nullptr, 21, 127}},
         {{21, "snd.env.mod"}},
         {{"snd.env.mod", 1.0f}, {"snd.macro1", 0.0f}},
         nullptr},
        {"forgetting empties every controller of the parameter",
         {{Step::arm, "snd.env.mod"},
          {Step::cc, nullptr, 20, 127},
          {Step::forget, "snd.env.mod"},
          {Step::cc, nullptr, 20, 0}},
         {{20, nullptr}},
         {{"snd.env.mod", 1.0f}},
         nullptr},
    };
    for (const auto& s : scenarios)
    {
        // Runs the fixture's own cycle by hand, because all scenarios share one test and
        // assignments from one would otherwise count in the next. The reference to the table is
        // taken only after SetUp, so it belongs to the current processor.
        TearDown();
        SetUp();
        auto& learn = processor->midiLearn;
        for (const auto& step : s.steps)
        {
            // Read before the step runs, so that a forget has to raise the counter itself.
            const int counter = learn.changeCounter.load();
            switch (step.kind)
            {
            case Step::arm:
                learn.arm(index(step.id));
                break;
            case Step::cancel:
                learn.cancel();
                break;
            case Step::forget:
                learn.forget(index(step.id));
                EXPECT_GT(learn.changeCounter.load(), counter) << s.name;
                break;
            case Step::cc:
                // The channel varies with the controller, for example CC 20 on channel 5 and CC 30
                // on channel 15, so learning and driving must work away from channel 1 too.
                controller(step.controller, step.value, 1 + step.controller % 16);
            }
        }
        // Counting the whole table catches assignments that the scenario does not list. With slots
        // {20, none} and {30, A} exactly one entry may be filled, whichever controller a stray one
        // sits on.
        int assigned = 0;
        for (int c = 0; c < MidiLearnTable::numControllers; ++c)
            assigned += learn.parameterIndex[static_cast<size_t>(c)] >= 0 ? 1 : 0;
        int expectedAssigned = 0;
        for (const auto& [c, id] : s.slots)
        {
            EXPECT_EQ(learn.parameterIndex[static_cast<size_t>(c)].load(), id ? index(id) : -1)
                << s.name << ", controller " << c;
            expectedAssigned += id ? 1 : 0;
        }
        EXPECT_EQ(assigned, expectedAssigned) << s.name;
        for (const auto& [id, value] : s.values)
            EXPECT_NEAR(normalised(id), legal(id, value), 1e-6f) << s.name << ", " << id;
        EXPECT_EQ(learn.armedParameter.load(), s.stillArmed ? index(s.stillArmed) : -1) << s.name;
    }

    // Forgetting a parameter that has no controller still tells the editor to look again.
    const int counter = processor->midiLearn.changeCounter.load();
    processor->midiLearn.forget(index("snd.flt.cutoff"));
    EXPECT_GT(processor->midiLearn.changeCounter.load(), counter);
}

TEST_F(MidiLearn, RestoredRangesMapTheControllerOntoPartOfTheRangeOrInReverse)
{
    onMessageThread([&] {
        // The parsed element is a temporary that lives until the end of this full expression,
        // which covers the whole restoreState call.
        processor->restoreState(
            *juce::parseXML(juce::String("<") + stateTag + " format=\"1\"><MIDILEARN>" +
                            R"(<MAP cc="10" id="snd.flt.reso" min="0.2" max="0.8"/>)" +
                            R"(<MAP cc="11" id="snd.env.mod" min="0.8" max="0.2"/>)" +
                            "</MIDILEARN></" + stateTag + ">"));
    });
    struct Case
    {
        int cc, value;
        const char* id;
        float expected;
    };
    // A value v maps to min + (max - min) * v / 127, so CC 10 at 64 gives 0.2 + 0.6 * 64 / 127,
    // about 0.502. For CC 11 min is above max, which turns the direction round: 0 gives 0.8 and
    // 127 gives 0.2.
    const Case cases[] = {
        {10, 0, "snd.flt.reso", 0.2f},
        {10, 127, "snd.flt.reso", 0.8f},
        {10, 64, "snd.flt.reso", 0.2f + 0.6f * 64.0f / 127.0f},
        {11, 0, "snd.env.mod", 0.8f},
        {11, 127, "snd.env.mod", 0.2f},
    };
    for (const auto& c : cases)
    {
        controller(c.cc, c.value, 7);
        EXPECT_NEAR(normalised(c.id), legal(c.id, c.expected), 1e-6f) << c.cc << "=" << c.value;
    }
}

TEST_F(MidiLearn, ARestoreKeepsOneControllerPerParameterAndController0CountsLikeAnyOther)
{
    onMessageThread([&] {
        processor->restoreState(
            *juce::parseXML(juce::String("<") + stateTag + " format=\"1\"><MIDILEARN>" +
                            R"(<MAP cc="10" id="snd.flt.reso"/><MAP cc="11" id="snd.flt.reso"/>)" +
                            R"(<MAP cc="0" id="snd.env.mod"/>)" + "</MIDILEARN></" + stateTag +
                            ">"));
    });
    const auto& learn = processor->midiLearn;
    // Both maps name the same parameter, and the one further down the XML wins, leaving controller
    // 10 empty.
    EXPECT_EQ(learn.parameterIndex[10].load(), -1) << "the later map takes the parameter";
    EXPECT_EQ(learn.parameterIndex[11].load(), index("snd.flt.reso"));
    EXPECT_EQ(learn.lowestControllerFor(index("snd.flt.reso")), 11);
    // Controller 0 is a real answer here, so callers must test for -1 and not for zero or less.
    EXPECT_EQ(learn.lowestControllerFor(index("snd.env.mod")), 0);
    EXPECT_EQ(learn.lowestControllerFor(index("snd.flt.cutoff")), -1);
    // The map for controller 0 has no min or max, and its top value still reaches the upper end of
    // the parameter.
    controller(0, 127);
    EXPECT_NEAR(normalised("snd.env.mod"), 1.0f, 1e-6f);
}

TEST_F(MidiLearn, ClearingTheTableCancelsAnArmedLearnAndTellsTheEditor)
{
    auto& learn = processor->midiLearn;
    learn.arm(index("snd.env.mod"));
    // Taken after arming, so a change counted by arm() cannot satisfy the check on clear().
    const int counter = learn.changeCounter.load();
    learn.clear();
    EXPECT_GT(learn.changeCounter.load(), counter);
    EXPECT_EQ(learn.armedParameter.load(), -1);
    const float before = normalised("snd.env.mod");
    controller(20, 127);
    EXPECT_EQ(learn.parameterIndex[20].load(), -1);
    // Compared exactly, since an unassigned controller must not write the parameter at all.
    EXPECT_EQ(normalised("snd.env.mod"), before);
}

TEST_F(MidiLearn, QualityBypassAndIndicesOutsideTheListAreNotLearnable)
{
    struct Case
    {
        int index;
        bool learnable;
    };
    // 202 and 203 sit on either side of the end of the parameter list, so these two numbers have
    // to move when the list grows or shrinks.
    const Case cases[] = {
        {index("main.quality"), false},
        {index("main.bypass"), false},
        {-1, false},
        {203, false},
        {index("snd.flt.reso"), true},
        {202, true},
        {0, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(processor->isLearnable(c.index), c.learnable) << c.index;
    // An unknown ID gives -1, the same index that isLearnable refuses above.
    EXPECT_EQ(index("no.such"), -1);
    EXPECT_EQ(index("SND.FLT.RESO"), -1) << "IDs match exactly";
}

} // namespace
} // namespace voskar::test
