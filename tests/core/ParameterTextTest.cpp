// What the host shows for a parameter value and what typing a value into the host gives.

#include "core/ParameterText.h"
#include "support/ProcessorFixture.h"

namespace voskar::test
{
namespace
{

using keldor::text::Unit;

// One row of the formatting table: value is in the parameter's own unit, so times are in ms and
// frequencies in Hz even where the text switches to s or kHz.
struct TextCase
{
    Unit unit;
    float value;
    const char* text;
};

TEST(UnitValueText, FormatsEachUnitAtItsThresholds)
{
    // The rows sit on both sides of each switch of form. Going to kHz depends on the rounded
    // number, so 999.4 stays "999 Hz" while 999.5 becomes "1.00 kHz"; kHz texts keep three digits,
    // hence 9.99 and then 10.0. Whole numbers round ties to even: 0.5 gives 0, 50.5 gives 50, 51.5
    // gives 52. 9.95f is stored slightly below 9.95 and so shows 9.9, whereas 9.96 would round to
    // 10.0 and takes the form without decimals. -0.04 dB must not show a minus sign before zero.
    const TextCase cases[] = {
        {Unit::hz, 999.4f, "999 Hz"},     {Unit::hz, 999.5f, "1.00 kHz"},
        {Unit::hz, 9994.0f, "9.99 kHz"},  {Unit::hz, 9995.0f, "10.0 kHz"},
        {Unit::hz, 12000.0f, "12.0 kHz"}, {Unit::hz, 0.25f, "0 Hz"},
        {Unit::hz, 0.5f, "0 Hz"},         {Unit::ms, 3.0f, "3.0 ms"},
        {Unit::ms, 9.94f, "9.9 ms"},      {Unit::ms, 9.95f, "9.9 ms"},
        {Unit::ms, 9.96f, "10 ms"},       {Unit::ms, 999.5f, "1.00 s"},
        {Unit::ms, 2500.0f, "2.50 s"},    {Unit::ms, 12000.0f, "12.0 s"},
        {Unit::dB, -0.04f, "0.0 dB"},     {Unit::dB, -6.0f, "-6.0 dB"},
        {Unit::percent, 33.35f, "33 %"},  {Unit::percent, 50.5f, "50 %"},
        {Unit::percent, 51.5f, "52 %"},   {Unit::percent, -100.0f, "-100 %"},
        {Unit::ct, 30.0f, "30 ct"},       {Unit::st, -3.0f, "-3 st"},
        {Unit::pan, 0.0f, "C"},           {Unit::pan, -25.0f, "L25"},
        {Unit::pan, 25.4f, "R25"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keldor::text::unitValueText(c.value, c.unit), juce::String(c.text))
            << c.value << " in unit " << static_cast<int>(c.unit);

    // Kept out of the table because its texts become juce::String from plain char pointers, which
    // is meant for ASCII; the two bytes of the degree sign need fromUTF8.
    EXPECT_EQ(keldor::text::unitValueText(90.0f, Unit::deg), juce::String::fromUTF8("90\xc2\xb0"));
}

struct TypedCase
{
    Unit unit;
    const char* typed;
    float value;
};

TEST(UnitTextValue, ReadsTypedNumbersWithTheirUnitWords)
{
    // A number without a unit word is taken in the parameter's own unit, so "15" is 15 ms. A
    // prefix or larger unit scales it: "1.5k" is 1500 Hz and "2 s" is 2000 ms. For pan the letters
    // set the sign in either case, and a plain signed number works too. Text without a number
    // gives 0.
    const TypedCase cases[] = {
        {Unit::hz, "1.5k", 1500.0f},
        {Unit::hz, "1.5 kHz", 1500.0f},
        {Unit::hz, " 440 Hz ", 440.0f},
        {Unit::ms, "2 s", 2000.0f},
        {Unit::ms, "20 ms", 20.0f},
        {Unit::ms, "15", 15.0f},
        {Unit::pan, "l25", -25.0f},
        {Unit::pan, "R 10", 10.0f},
        {Unit::pan, "c", 0.0f},
        {Unit::pan, "", 0.0f},
        {Unit::pan, "-5", -5.0f},
        {Unit::percent, "abc", 0.0f},
        {Unit::dB, "-6.5 dB", -6.5f},
        // a typed "nan" or "inf" must never reach the sound engine
        {Unit::percent, "nan", 0.0f},
        {Unit::hz, "inf", 0.0f},
        {Unit::ms, "-inf s", 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(keldor::text::unitTextValue(c.typed, c.unit), c.value) << c.typed;
}

TEST(ParseInteger, ReadsTheFirstIntegerAndSaturates)
{
    // 4294967297 is 2^32 + 1, which would wrap to 1 in 32 bits, so it shows that the digits
    // saturate. The lowest int is spelled as a subtraction because 2147483648 does not fit an int,
    // and its negation would not be one either.
    const std::pair<const char*, int> cases[] = {
        {"Target 5", 5},
        {"-3 st", -3},
        {"+4", 4},
        {"None", 0},
        {"Empty", 0},
        {"  12  ", 12},
        {"", 0},
        {"Type 11", 11},
        {"4294967297", 2147483647},
        {"-99999999999", -2147483647 - 1},
        {"2147483647", 2147483647},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(keldor::text::parseInteger(text), value) << text;
}

using ParameterTexts = ProcessorTest;

TEST_F(ParameterTexts, HostSeesUnitTextsAtDefaultsAndTypedValuesAreLimited)
{
    // These go through the parameters themselves, so they also check that each id is tied to the
    // right unit and number of decimals, and that a default of 0 can read as a word such as "None"
    // or "Empty".
    const std::pair<const char*, const char*> atDefaults[] = {
        {"snd.osc.pw", "50 %"},          {"snd.osc.tune", "0 st"},
        {"snd.osc.fine", "0 ct"},        {"snd.flt.cutoff", "800 Hz"},
        {"snd.env.decay", "300 ms"},     {"snd.acc.attack", "3.0 ms"},
        {"snd.slide.time", "60 ms"},     {"snd.vib.rate", "5 Hz"},
        {"snd.vib.depth", "30 ct"},      {"snd.drv.lowKeep", "0 Hz"},
        {"snd.tw.vcaRelease", "8.0 ms"}, {"snd.out.trim", "0.0 dB"},
        {"snd.out.volume", "-6.0 dB"},   {"seq.pattern", "1"},
        {"main.pbRange", "2 st"},        {"main.accentThreshold", "100"},
        {"snd.mod1.t1.target", "None"},  {"snd.fx1.type", "Empty"},
        {"snd.mod2.phase", "0\xc2\xb0"}, {"seq.rate", "1/16"},
        {"main.masterTune", "440 Hz"},
    };
    for (const auto& [id, text] : atDefaults)
    {
        auto* p = processor->parameters.getParameter(id);
        ASSERT_NE(p, nullptr) << id;
        // A new instance is in "Init", which may differ from the defaults (its trim does).
        EXPECT_EQ(p->getText(p->getDefaultValue(), 1024), juce::String::fromUTF8(text)) << id;
    }

    // The value is what the parameter holds after its range has been applied, in its own unit.
    struct Typed
    {
        const char* id;
        const char* typed;
        float value;
    };
    // Limiting comes after parsing. "xyz" parses as 0, which tune accepts but cutoff raises to its
    // lowest value, 40; "99 kHz" is 99000 and is lowered to 12000; a threshold of 0 becomes 1.
    const Typed typed[] = {
        {"snd.flt.cutoff", "xyz", 40.0f},    {"snd.osc.tune", "xyz", 0.0f},
        {"snd.flt.cutoff", "1.5k", 1500.0f}, {"snd.flt.cutoff", "99 kHz", 12000.0f},
        {"snd.env.decay", "2 s", 2000.0f},   {"snd.mod1.t1.target", "Target 7", 7.0f},
        {"seq.transpose", "+3", 3.0f},       {"snd.fx2.type", "31", 31.0f},
        {"main.accentThreshold", "0", 1.0f}, {"snd.drv.mix", "nan", 0.0f},
    };
    for (const auto& t : typed)
    {
        auto* p = processor->parameters.getParameter(t.id);
        ASSERT_NE(p, nullptr) << t.id;
        // getValueForText answers on the host's 0 to 1 scale, so the result is converted back
        // before comparing. Near 12000 neighbouring floats are about 0.001 apart, so the tolerance
        // leaves that row hardly one float step.
        EXPECT_NEAR(p->convertFrom0to1(p->getValueForText(t.typed)), t.value, 1e-3)
            << t.id << " " << t.typed;
    }

    // getText also takes a 0 to 1 value, so plain numbers pass through convertTo0to1 first.
    auto* target = processor->parameters.getParameter("snd.mod1.t1.target");
    EXPECT_EQ(target->getText(target->convertTo0to1(7.0f), 64), "Target 7");
    auto* fxType = processor->parameters.getParameter("snd.fx4.type");
    EXPECT_EQ(fxType->getText(fxType->convertTo0to1(11.0f), 64), "Type 11");
    auto* cutoff = processor->parameters.getParameter("snd.flt.cutoff");
    EXPECT_EQ(cutoff->getText(cutoff->convertTo0to1(12000.0f), 64), "12.0 kHz");
    EXPECT_EQ(cutoff->getText(cutoff->convertTo0to1(1000.0f), 64), "1.00 kHz");
    auto* rate = processor->parameters.getParameter("snd.vib.rate");
    // Here 0 is already the 0 to 1 value, meaning the bottom of the range; the rate there has to
    // round to 0.
    EXPECT_EQ(rate->getText(0.0f, 64), "0 Hz");
    auto* tune = processor->parameters.getParameter("main.masterTune");
    // The fraction is dropped from the text: 440.4 shows as 440.
    EXPECT_EQ(tune->getText(tune->convertTo0to1(440.4f), 64), "440 Hz");
}

} // namespace
} // namespace voskar::test
