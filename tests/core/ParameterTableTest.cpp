// Every parameter the host sees, in its fixed position: hosts store automation and MIDI
// learn by index, so a moved, renamed or re-ranged row breaks existing projects.

#include "core/ParameterLayout.h"
#include "support/ProcessorFixture.h"

#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace voskar::test
{
namespace
{

// Pins down the plugin's whole parameter list so that an accidental change to it fails a test. The
// first test builds a processor through the fixture and compares each entry of a hand-written
// table with the live parameter at the same index, using kindOf for the type and a second table
// for choice texts. The second test needs no processor: it reads the layout's own specification
// table, counts kinds, checks that IDs are unique and compares the knob groups with literal lists.
// Expected values are written out here rather than taken from the layout, so a deliberate change
// has to be made in both places.
enum class Kind
{
    // Matches juce::AudioParameterFloat. This is the one kind whose step is compared with the live
    // range.
    decimal,
    // Matches juce::AudioParameterInt, with both bounds included: snd.osc.tune from -12 to 12
    // offers 25 values.
    integer,
    // Matches juce::AudioParameterChoice. The value is a zero-based index into the texts in
    // choiceTexts, so max is the number of texts minus one: seq.scale has 14 texts and a max of
    // 13.
    choice,
    // On or off, stored as 1 or 0, so these rows run from 0 to 1 with a step of 1.
    toggle
};

// One expected parameter. The rows are brace-initialised by position, so the field order here must
// match the order of values in the table; swapping two of the float fields would still compile and
// silently change what is checked.
struct Row
{
    // Zero-based index into the processor's parameter list. The test looks up by this number and
    // not by the row's place in the array, so it must be right even if rows are moved around in
    // the source.
    int position;
    // Identifies the parameter in the layout and serves as the key into choiceTexts and the knob
    // groups. The comparison is exact, including upper and lower case.
    const char* id;
    // The text a host displays. Unlike the ID it is not checked for uniqueness.
    const char* name;
    Kind kind;
    // Real units, not the 0 to 1 scale hosts use. A step of 0 means a continuous range, and here
    // it goes together with a skew other than 1. A skew below 1 gives the low end more of the
    // knob's travel: for snd.flt.cutoff the halfway point is 40 + 11960 * 0.5^(1/0.2515), about
    // 800, which is also its default.
    float min, max, step, skew, defaultValue;
    // JUCE's version hint. Its Audio Unit wrapper orders parameters by this number first, so a
    // parameter added later needs a higher hint than the existing ones to stay behind them.
    // Positions 0 to 182 use 1, 183 to 193 use 2 and 194 to 202 use 3.
    int version;
    // False in a single row, main.quality.
    bool automatable;
};

// Covers positions 0 to 202 without gaps. New parameters belong at the end, even when they relate
// to an earlier block: snd.mod1.morph sits at 198, far from the other snd.mod1 rows at 28 to 49,
// because inserting it there would have shifted every later index. An addition also means updating
// the total and the per-kind counts in the tests below, and a choice row needs its texts in
// choiceTexts.
const Row rows[] = {
    {0, "snd.osc.shape", "Shape", Kind::choice, 0.0f, 1.0f, 1.0f, 1.0000f, 0.0f, 1, true},
    {1, "snd.osc.pw", "Pulse Width", Kind::decimal, 10.0f, 90.0f, 0.1f, 1.0000f, 50.0f, 1, true},
    {2, "snd.osc.tune", "STABILITY Tune", Kind::integer, -12.0f, 12.0f, 1.0f, 1.0000f, 0.0f, 1,
     true},
    {3, "snd.osc.fine", "STABILITY Fine", Kind::decimal, -100.0f, 100.0f, 0.1f, 1.0000f, 0.0f, 1,
     true},
    {4, "snd.osc.phaseMode", "Phase", Kind::choice, 0.0f, 1.0f, 1.0f, 1.0000f, 0.0f, 1, true},
    {5, "snd.sub.octave", "SUB REACTOR Octave", Kind::choice, 0.0f, 1.0f, 1.0f, 1.0000f, 0.0f, 1,
     true},
    {6, "snd.sub.shape", "SUB REACTOR Shape", Kind::choice, 0.0f, 1.0f, 1.0f, 1.0000f, 0.0f, 1,
     true},
    {7, "snd.sub.level", "SUB REACTOR Level", Kind::decimal, 0.0f, 100.0f, 0.1f, 1.0000f, 0.0f, 1,
     true},
    {8, "snd.noise.level", "Noise", Kind::decimal, 0.0f, 100.0f, 0.1f, 1.0000f, 0.0f, 1, true},
    {9, "snd.flt.cutoff", "ACIDITY", Kind::decimal, 40.0f, 12000.0f, 0.0f, 0.2515f, 800.0f, 1,
     true},
    {10, "snd.flt.reso", "TOXICITY", Kind::decimal, 0.0f, 100.0f, 0.1f, 1.0000f, 40.0f, 1, true},
    {11, "snd.env.mod", "REACTION RATE", Kind::decimal, 0.0f, 100.0f, 0.1f, 1.0000f, 50.0f, 1,
     true},
    {12, "snd.env.decay", "HALF-LIFE", Kind::decimal, 30.0f, 2500.0f, 0.0f, 0.3131f, 300.0f, 1,
     true},
    {13, "snd.flt.keytrack", "Key Tracking", Kind::decimal, 0.0f, 100.0f, 0.1f, 1.0000f, 0.0f, 1,
     true},
    {14, "snd.acc.amount", "DOSE", Kind::decimal, 0.0f, 100.0f, 0.1f, 1.0000f, 50.0f, 1, true},
    {15, "snd.acc.attack", "DOSE Attack", Kind::decimal, 0.5f, 30.0f, 0.0f, 0.3686f, 3.0f, 1, true},
    {16, "snd.slide.time", "Slide Time", Kind::decimal, 10.0f, 500.0f, 0.0f, 0.3562f, 60.0f, 1,
     true},
    {17, "snd.vib.rate", "VIBRATO Rate", Kind::decimal, 0.5f, 12.0f, 0.0f, 0.5827f, 5.0f, 1, true},
    {18, "snd.vib.depth", "VIBRATO Depth", Kind::decimal, 0.0f, 100.0f, 0.1f, 1.0000f, 30.0f, 1,
     true},
    {19, "snd.drv.character", "CONTAMINATION Character", Kind::choice, 0.0f, 5.0f, 1.0f, 1.0000f,
     0.0f, 1, true},
    {20, "snd.drv.drive", "CONTAMINATION Drive", Kind::decimal, 0.0f, 100.0f, 0.1f, 1.0000f, 0.0f,
     1, true},
    {21, "snd.drv.mix", "CONTAMINATION Mix", Kind::decimal, 0.0f, 100.0f, 0.1f, 1.0000f, 100.0f, 1,
     true},
    {22, "snd.drv.tone", "CONTAMINATION Tone", Kind::decimal, -100.0f, 100.0f, 0.1f, 1.0000f, 0.0f,
     1, true},
    {23, "snd.drv.lowKeep", "CONTAMINATION Low Keep", Kind::decimal, 0.0f, 300.0f, 1.0f, 1.0000f,
     0.0f, 1, true},
    {24, "snd.tw.cutoffRange", "Cutoff Range", Kind::decimal, 0.0f, 100.0f, 0.1f, 1.0000f, 50.0f, 1,
     true},
    {25, "snd.tw.bassBoost", "Bass Boost", Kind::decimal, 0.0f, 100.0f, 0.1f, 1.0000f, 0.0f, 1,
     true},
    {26, "snd.tw.clip", "Clip", Kind::decimal, 0.0f, 100.0f, 0.1f, 1.0000f, 0.0f, 1, true},
    {27, "snd.tw.vcaRelease", "VCA Release", Kind::decimal, 1.0f, 500.0f, 0.0f, 0.2436f, 8.0f, 1,
     true},
    {28, "snd.mod1.mode", "MOD 1 Mode", Kind::choice, 0.0f, 2.0f, 1.0f, 1.0000f, 0.0f, 1, true},
    {29, "snd.mod1.rate", "MOD 1 Rate", Kind::decimal, 0.02f, 40.0f, 0.0f, 0.2306f, 2.0f, 1, true},
    {30, "snd.mod1.sync", "MOD 1 Sync", Kind::toggle, 0.0f, 1.0f, 1.0f, 1.0000f, 0.0f, 1, true},
    {31, "snd.mod1.polarity", "MOD 1 Polarity", Kind::choice, 0.0f, 1.0f, 1.0f, 1.0000f, 1.0f, 1,
     true},
    {32, "snd.mod1.retrig", "MOD 1 Restart", Kind::choice, 0.0f, 3.0f, 1.0f, 1.0000f, 0.0f, 1,
     true},
    {33, "snd.mod1.phase", "MOD 1 Phase", Kind::decimal, 0.0f, 360.0f, 1.0f, 1.0000f, 0.0f, 1,
     true},
    {34, "snd.mod1.t1.target", "MOD 1 Target 1", Kind::integer, 0.0f, 127.0f, 1.0f, 1.0000f, 0.0f,
     1, true},
    {35, "snd.mod1.t1.amount", "MOD 1 Amount 1", Kind::decimal, -100.0f, 100.0f, 0.1f, 1.0000f,
     0.0f, 1, true},
    {36, "snd.mod1.t2.target", "MOD 1 Target 2", Kind::integer, 0.0f, 127.0f, 1.0f, 1.0000f, 0.0f,
     1, true},
    {37, "snd.mod1.t2.amount", "MOD 1 Amount 2", Kind::decimal, -100.0f, 100.0f, 0.1f, 1.0000f,
     0.0f, 1, true},
    {38, "snd.mod1.t3.target", "MOD 1 Target 3", Kind::integer, 0.0f, 127.0f, 1.0f, 1.0000f, 0.0f,
     1, true},
    {39, "snd.mod1.t3.amount", "MOD 1 Amount 3", Kind::decimal, -100.0f, 100.0f, 0.1f, 1.0000f,
     0.0f, 1, true},
    {40, "snd.mod1.t4.target", "MOD 1 Target 4", Kind::integer, 0.0f, 127.0f, 1.0f, 1.0000f, 0.0f,
     1, true},
    {41, "snd.mod1.t4.amount", "MOD 1 Amount 4", Kind::decimal, -100.0f, 100.0f, 0.1f, 1.0000f,
     0.0f, 1, true},
    {42, "snd.mod1.t5.target", "MOD 1 Target 5", Kind::integer, 0.0f, 127.0f, 1.0f, 1.0000f, 0.0f,
     1, true},
    {43, "snd.mod1.t5.amount", "MOD 1 Amount 5", Kind::decimal, -100.0f, 100.0f, 0.1f, 1.0000f,
     0.0f, 1, true},
    {44, "snd.mod1.t6.target", "MOD 1 Target 6", Kind::integer, 0.0f, 127.0f, 1.0f, 1.0000f, 0.0f,
     1, true},
    {45, "snd.mod1.t6.amount", "MOD 1 Amount 6", Kind::decimal, -100.0f, 100.0f, 0.1f, 1.0000f,
     0.0f, 1, true},
    {46, "snd.mod1.t7.target", "MOD 1 Target 7", Kind::integer, 0.0f, 127.0f, 1.0f, 1.0000f, 0.0f,
     1, true},
    {47, "snd.mod1.t7.amount", "MOD 1 Amount 7", Kind::decimal, -100.0f, 100.0f, 0.1f, 1.0000f,
     0.0f, 1, true},
    {48, "snd.mod1.t8.target", "MOD 1 Target 8", Kind::integer, 0.0f, 127.0f, 1.0f, 1.0000f, 0.0f,
     1, true},
    {49, "snd.mod1.t8.amount", "MOD 1 Amount 8", Kind::decimal, -100.0f, 100.0f, 0.1f, 1.0000f,
     0.0f, 1, true},
    {50, "snd.mod2.mode", "MOD 2 Mode", Kind::choice, 0.0f, 2.0f, 1.0f, 1.0000f, 0.0f, 1, true},
    {51, "snd.mod2.rate", "MOD 2 Rate", Kind::decimal, 0.02f, 40.0f, 0.0f, 0.2306f, 2.0f, 1, true},
    {52, "snd.mod2.sync", "MOD 2 Sync", Kind::toggle, 0.0f, 1.0f, 1.0f, 1.0000f, 0.0f, 1, true},
    {53, "snd.mod2.polarity", "MOD 2 Polarity", Kind::choice, 0.0f, 1.0f, 1.0f, 1.0000f, 1.0f, 1,
     true},
    {54, "snd.mod2.retrig", "MOD 2 Restart", Kind::choice, 0.0f, 3.0f, 1.0f, 1.0000f, 0.0f, 1,
     true},
    {55, "snd.mod2.phase", "MOD 2 Phase", Kind::decimal, 0.0f, 360.0f, 1.0f, 1.0000f, 0.0f, 1,
     true},
    {56, "snd.mod2.t1.target", "MOD 2 Target 1", Kind::integer, 0.0f, 127.0f, 1.0f, 1.0000f, 0.0f,
     1, true},
    {57, "snd.mod2.t1.amount", "MOD 2 Amount 1", Kind::decimal, -100.0f, 100.0f, 0.1f, 1.0000f,
     0.0f, 1, true},
    {58, "snd.mod2.t2.target", "MOD 2 Target 2", Kind::integer, 0.0f, 127.0f, 1.0f, 1.0000f, 0.0f,
     1, true},
    {59, "snd.mod2.t2.amount", "MOD 2 Amount 2", Kind::decimal, -100.0f, 100.0f, 0.1f, 1.0000f,
     0.0f, 1, true},
    {60, "snd.mod2.t3.target", "MOD 2 Target 3", Kind::integer, 0.0f, 127.0f, 1.0f, 1.0000f, 0.0f,
     1, true},
    {61, "snd.mod2.t3.amount", "MOD 2 Amount 3", Kind::decimal, -100.0f, 100.0f, 0.1f, 1.0000f,
     0.0f, 1, true},
    {62, "snd.mod2.t4.target", "MOD 2 Target 4", Kind::integer, 0.0f, 127.0f, 1.0f, 1.0000f, 0.0f,
     1, true},
    {63, "snd.mod2.t4.amount", "MOD 2 Amount 4", Kind::decimal, -100.0f, 100.0f, 0.1f, 1.0000f,
     0.0f, 1, true},
    {64, "snd.mod2.t5.target", "MOD 2 Target 5", Kind::integer, 0.0f, 127.0f, 1.0f, 1.0000f, 0.0f,
     1, true},
    {65, "snd.mod2.t5.amount", "MOD 2 Amount 5", Kind::decimal, -100.0f, 100.0f, 0.1f, 1.0000f,
     0.0f, 1, true},
    {66, "snd.mod2.t6.target", "MOD 2 Target 6", Kind::integer, 0.0f, 127.0f, 1.0f, 1.0000f, 0.0f,
     1, true},
    {67, "snd.mod2.t6.amount", "MOD 2 Amount 6", Kind::decimal, -100.0f, 100.0f, 0.1f, 1.0000f,
     0.0f, 1, true},
    {68, "snd.mod2.t7.target", "MOD 2 Target 7", Kind::integer, 0.0f, 127.0f, 1.0f, 1.0000f, 0.0f,
     1, true},
    {69, "snd.mod2.t7.amount", "MOD 2 Amount 7", Kind::decimal, -100.0f, 100.0f, 0.1f, 1.0000f,
     0.0f, 1, true},
    {70, "snd.mod2.t8.target", "MOD 2 Target 8", Kind::integer, 0.0f, 127.0f, 1.0f, 1.0000f, 0.0f,
     1, true},
    {71, "snd.mod2.t8.amount", "MOD 2 Amount 8", Kind::decimal, -100.0f, 100.0f, 0.1f, 1.0000f,
     0.0f, 1, true},
    {72, "snd.mod3.mode", "MOD 3 Mode", Kind::choice, 0.0f, 2.0f, 1.0f, 1.0000f, 0.0f, 1, true},
    {73, "snd.mod3.rate", "MOD 3 Rate", Kind::decimal, 0.02f, 40.0f, 0.0f, 0.2306f, 2.0f, 1, true},
    {74, "snd.mod3.sync", "MOD 3 Sync", Kind::toggle, 0.0f, 1.0f, 1.0f, 1.0000f, 0.0f, 1, true},
    {75, "snd.mod3.polarity", "MOD 3 Polarity", Kind::choice, 0.0f, 1.0f, 1.0f, 1.0000f, 1.0f, 1,
     true},
    {76, "snd.mod3.retrig", "MOD 3 Restart", Kind::choice, 0.0f, 3.0f, 1.0f, 1.0000f, 0.0f, 1,
     true},
    {77, "snd.mod3.phase", "MOD 3 Phase", Kind::decimal, 0.0f, 360.0f, 1.0f, 1.0000f, 0.0f, 1,
     true},
    {78, "snd.mod3.t1.target", "MOD 3 Target 1", Kind::integer, 0.0f, 127.0f, 1.0f, 1.0000f, 0.0f,
     1, true},
    {79, "snd.mod3.t1.amount", "MOD 3 Amount 1", Kind::decimal, -100.0f, 100.0f, 0.1f, 1.0000f,
     0.0f, 1, true},
    {80, "snd.mod3.t2.target", "MOD 3 Target 2", Kind::integer, 0.0f, 127.0f, 1.0f, 1.0000f, 0.0f,
     1, true},
    {81, "snd.mod3.t2.amount", "MOD 3 Amount 2", Kind::decimal, -100.0f, 100.0f, 0.1f, 1.0000f,
     0.0f, 1, true},
    {82, "snd.mod3.t3.target", "MOD 3 Target 3", Kind::integer, 0.0f, 127.0f, 1.0f, 1.0000f, 0.0f,
     1, true},
    {83, "snd.mod3.t3.amount", "MOD 3 Amount 3", Kind::decimal, -100.0f, 100.0f, 0.1f, 1.0000f,
     0.0f, 1, true},
    {84, "snd.mod3.t4.target", "MOD 3 Target 4", Kind::integer, 0.0f, 127.0f, 1.0f, 1.0000f, 0.0f,
     1, true},
    {85, "snd.mod3.t4.amount", "MOD 3 Amount 4", Kind::decimal, -100.0f, 100.0f, 0.1f, 1.0000f,
     0.0f, 1, true},
    {86, "snd.mod3.t5.target", "MOD 3 Target 5", Kind::integer, 0.0f, 127.0f, 1.0f, 1.0000f, 0.0f,
     1, true},
    {87, "snd.mod3.t5.amount", "MOD 3 Amount 5", Kind::decimal, -100.0f, 100.0f, 0.1f, 1.0000f,
     0.0f, 1, true},
    {88, "snd.mod3.t6.target", "MOD 3 Target 6", Kind::integer, 0.0f, 127.0f, 1.0f, 1.0000f, 0.0f,
     1, true},
    {89, "snd.mod3.t6.amount", "MOD 3 Amount 6", Kind::decimal, -100.0f, 100.0f, 0.1f, 1.0000f,
     0.0f, 1, true},
    {90, "snd.mod3.t7.target", "MOD 3 Target 7", Kind::integer, 0.0f, 127.0f, 1.0f, 1.0000f, 0.0f,
     1, true},
    {91, "snd.mod3.t7.amount", "MOD 3 Amount 7", Kind::decimal, -100.0f, 100.0f, 0.1f, 1.0000f,
     0.0f, 1, true},
    {92, "snd.mod3.t8.target", "MOD 3 Target 8", Kind::integer, 0.0f, 127.0f, 1.0f, 1.0000f, 0.0f,
     1, true},
    {93, "snd.mod3.t8.amount", "MOD 3 Amount 8", Kind::decimal, -100.0f, 100.0f, 0.1f, 1.0000f,
     0.0f, 1, true},
    {94, "snd.fx1.type", "FALLOUT 1 Type", Kind::integer, 0.0f, 31.0f, 1.0f, 1.0000f, 0.0f, 1,
     true},
    {95, "snd.fx1.on", "FALLOUT 1 On", Kind::toggle, 0.0f, 1.0f, 1.0f, 1.0000f, 0.0f, 1, true},
    {96, "snd.fx1.mix", "FALLOUT 1 Mix", Kind::decimal, 0.0f, 100.0f, 0.1f, 1.0000f, 30.0f, 1,
     true},
    {97, "snd.fx1.p1", "FALLOUT 1 P1", Kind::decimal, 0.0f, 100.0f, 0.1f, 1.0000f, 50.0f, 1, true},
    {98, "snd.fx1.p2", "FALLOUT 1 P2", Kind::decimal, 0.0f, 100.0f, 0.1f, 1.0000f, 50.0f, 1, true},
    {99, "snd.fx1.p3", "FALLOUT 1 P3", Kind::decimal, 0.0f, 100.0f, 0.1f, 1.0000f, 50.0f, 1, true},
    {100, "snd.fx1.p4", "FALLOUT 1 P4", Kind::decimal, 0.0f, 100.0f, 0.1f, 1.0000f, 50.0f, 1, true},
    {101, "snd.fx1.p5", "FALLOUT 1 P5", Kind::decimal, 0.0f, 100.0f, 0.1f, 1.0000f, 50.0f, 1, true},
    {102, "snd.fx1.p6", "FALLOUT 1 P6", Kind::decimal, 0.0f, 100.0f, 0.1f, 1.0000f, 50.0f, 1, true},
    {103, "snd.fx2.type", "FALLOUT 2 Type", Kind::integer, 0.0f, 31.0f, 1.0f, 1.0000f, 0.0f, 1,
     true},
    {104, "snd.fx2.on", "FALLOUT 2 On", Kind::toggle, 0.0f, 1.0f, 1.0f, 1.0000f, 0.0f, 1, true},
    {105, "snd.fx2.mix", "FALLOUT 2 Mix", Kind::decimal, 0.0f, 100.0f, 0.1f, 1.0000f, 30.0f, 1,
     true},
    {106, "snd.fx2.p1", "FALLOUT 2 P1", Kind::decimal, 0.0f, 100.0f, 0.1f, 1.0000f, 50.0f, 1, true},
    {107, "snd.fx2.p2", "FALLOUT 2 P2", Kind::decimal, 0.0f, 100.0f, 0.1f, 1.0000f, 50.0f, 1, true},
    {108, "snd.fx2.p3", "FALLOUT 2 P3", Kind::decimal, 0.0f, 100.0f, 0.1f, 1.0000f, 50.0f, 1, true},
    {109, "snd.fx2.p4", "FALLOUT 2 P4", Kind::decimal, 0.0f, 100.0f, 0.1f, 1.0000f, 50.0f, 1, true},
    {110, "snd.fx2.p5", "FALLOUT 2 P5", Kind::decimal, 0.0f, 100.0f, 0.1f, 1.0000f, 50.0f, 1, true},
    {111, "snd.fx2.p6", "FALLOUT 2 P6", Kind::decimal, 0.0f, 100.0f, 0.1f, 1.0000f, 50.0f, 1, true},
    {112, "snd.fx3.type", "FALLOUT 3 Type", Kind::integer, 0.0f, 31.0f, 1.0f, 1.0000f, 0.0f, 1,
     true},
    {113, "snd.fx3.on", "FALLOUT 3 On", Kind::toggle, 0.0f, 1.0f, 1.0f, 1.0000f, 0.0f, 1, true},
    {114, "snd.fx3.mix", "FALLOUT 3 Mix", Kind::decimal, 0.0f, 100.0f, 0.1f, 1.0000f, 30.0f, 1,
     true},
    {115, "snd.fx3.p1", "FALLOUT 3 P1", Kind::decimal, 0.0f, 100.0f, 0.1f, 1.0000f, 50.0f, 1, true},
    {116, "snd.fx3.p2", "FALLOUT 3 P2", Kind::decimal, 0.0f, 100.0f, 0.1f, 1.0000f, 50.0f, 1, true},
    {117, "snd.fx3.p3", "FALLOUT 3 P3", Kind::decimal, 0.0f, 100.0f, 0.1f, 1.0000f, 50.0f, 1, true},
    {118, "snd.fx3.p4", "FALLOUT 3 P4", Kind::decimal, 0.0f, 100.0f, 0.1f, 1.0000f, 50.0f, 1, true},
    {119, "snd.fx3.p5", "FALLOUT 3 P5", Kind::decimal, 0.0f, 100.0f, 0.1f, 1.0000f, 50.0f, 1, true},
    {120, "snd.fx3.p6", "FALLOUT 3 P6", Kind::decimal, 0.0f, 100.0f, 0.1f, 1.0000f, 50.0f, 1, true},
    {121, "snd.fx4.type", "FALLOUT 4 Type", Kind::integer, 0.0f, 31.0f, 1.0f, 1.0000f, 0.0f, 1,
     true},
    {122, "snd.fx4.on", "FALLOUT 4 On", Kind::toggle, 0.0f, 1.0f, 1.0f, 1.0000f, 0.0f, 1, true},
    {123, "snd.fx4.mix", "FALLOUT 4 Mix", Kind::decimal, 0.0f, 100.0f, 0.1f, 1.0000f, 30.0f, 1,
     true},
    {124, "snd.fx4.p1", "FALLOUT 4 P1", Kind::decimal, 0.0f, 100.0f, 0.1f, 1.0000f, 50.0f, 1, true},
    {125, "snd.fx4.p2", "FALLOUT 4 P2", Kind::decimal, 0.0f, 100.0f, 0.1f, 1.0000f, 50.0f, 1, true},
    {126, "snd.fx4.p3", "FALLOUT 4 P3", Kind::decimal, 0.0f, 100.0f, 0.1f, 1.0000f, 50.0f, 1, true},
    {127, "snd.fx4.p4", "FALLOUT 4 P4", Kind::decimal, 0.0f, 100.0f, 0.1f, 1.0000f, 50.0f, 1, true},
    {128, "snd.fx4.p5", "FALLOUT 4 P5", Kind::decimal, 0.0f, 100.0f, 0.1f, 1.0000f, 50.0f, 1, true},
    {129, "snd.fx4.p6", "FALLOUT 4 P6", Kind::decimal, 0.0f, 100.0f, 0.1f, 1.0000f, 50.0f, 1, true},
    {130, "snd.out.trim", "Trim", Kind::decimal, -24.0f, 12.0f, 0.01f, 1.0000f, 0.0f, 1, true},
    {131, "snd.out.density", "Density", Kind::decimal, 0.0f, 100.0f, 0.1f, 1.0000f, 0.0f, 1, true},
    {132, "snd.out.volume", "Volume", Kind::decimal, -48.0f, 6.0f, 0.01f, 1.0000f, -6.0f, 1, true},
    {133, "snd.macro1", "FLARE", Kind::decimal, 0.0f, 100.0f, 0.1f, 1.0000f, 0.0f, 1, true},
    {134, "snd.macro2", "BURN", Kind::decimal, 0.0f, 100.0f, 0.1f, 1.0000f, 0.0f, 1, true},
    {135, "snd.macro3", "LINGER", Kind::decimal, 0.0f, 100.0f, 0.1f, 1.0000f, 0.0f, 1, true},
    {136, "snd.macro4", "SWIRL", Kind::decimal, 0.0f, 100.0f, 0.1f, 1.0000f, 0.0f, 1, true},
    {137, "seq.mode", "Play Mode", Kind::choice, 0.0f, 2.0f, 1.0f, 1.0000f, 0.0f, 1, true},
    {138, "seq.on", "Sequencer On", Kind::toggle, 0.0f, 1.0f, 1.0f, 1.0000f, 0.0f, 1, true},
    {139, "seq.hold", "Hold", Kind::toggle, 0.0f, 1.0f, 1.0f, 1.0000f, 0.0f, 1, true},
    {140, "seq.sync", "Sync", Kind::choice, 0.0f, 1.0f, 1.0f, 1.0000f, 0.0f, 1, true},
    {141, "seq.pattern", "Pattern", Kind::integer, 1.0f, 16.0f, 1.0f, 1.0000f, 1.0f, 1, true},
    {142, "seq.switch.boundary", "Switch At", Kind::choice, 0.0f, 2.0f, 1.0f, 1.0000f, 0.0f, 1,
     true},
    {143, "seq.rate", "Rate", Kind::choice, 0.0f, 11.0f, 1.0f, 1.0000f, 1.0f, 1, true},
    {144, "seq.gate", "Gate", Kind::decimal, 5.0f, 100.0f, 0.1f, 1.0000f, 50.0f, 1, true},
    {145, "seq.swing", "Swing", Kind::decimal, 50.0f, 75.0f, 0.1f, 1.0000f, 50.0f, 1, true},
    {146, "seq.direction", "Direction", Kind::choice, 0.0f, 3.0f, 1.0f, 1.0000f, 0.0f, 1, true},
    {147, "seq.transpose", "Transpose", Kind::integer, -12.0f, 12.0f, 1.0f, 1.0000f, 0.0f, 1, true},
    {148, "seq.scale", "Scale", Kind::choice, 0.0f, 13.0f, 1.0f, 1.0000f, 0.0f, 1, true},
    {149, "seq.root", "Root", Kind::choice, 0.0f, 11.0f, 1.0f, 1.0000f, 0.0f, 1, true},
    {150, "seq.lock", "Sequence Lock", Kind::toggle, 0.0f, 1.0f, 1.0f, 1.0000f, 0.0f, 1, true},
    {151, "arp.order", "Arp Order", Kind::choice, 0.0f, 4.0f, 1.0f, 1.0000f, 0.0f, 1, true},
    {152, "arp.octaves", "Arp Octaves", Kind::choice, 0.0f, 3.0f, 1.0f, 1.0000f, 0.0f, 1, true},
    {153, "arp.holdMode", "Arp Hold Mode", Kind::choice, 0.0f, 1.0f, 1.0f, 1.0000f, 0.0f, 1, true},
    {154, "seq.vibrato", "Vibrato", Kind::toggle, 0.0f, 1.0f, 1.0f, 1.0000f, 0.0f, 1, true},
    {155, "seq.mut.mode", "MUTATE Mode", Kind::choice, 0.0f, 2.0f, 1.0f, 1.0000f, 0.0f, 1, true},
    {156, "seq.mut.amount", "MUTATE Amount", Kind::decimal, 0.0f, 100.0f, 0.1f, 1.0000f, 30.0f, 1,
     true},
    {157, "seq.mut.density", "MUTATE Density", Kind::decimal, 0.0f, 100.0f, 0.1f, 1.0000f, 50.0f, 1,
     true},
    {158, "seq.mut.range", "MUTATE Range", Kind::integer, 0.0f, 24.0f, 1.0f, 1.0000f, 12.0f, 1,
     true},
    {159, "seq.mut.doseChance", "MUTATE DOSE Chance", Kind::decimal, 0.0f, 100.0f, 0.1f, 1.0000f,
     25.0f, 1, true},
    {160, "seq.mut.slideChance", "MUTATE Slide Chance", Kind::decimal, 0.0f, 100.0f, 0.1f, 1.0000f,
     15.0f, 1, true},
    {161, "seq.mut.keepScale", "MUTATE In Scale", Kind::toggle, 0.0f, 1.0f, 1.0f, 1.0000f, 1.0f, 1,
     true},
    {162, "seq.mut.keepFirst", "MUTATE Keep Step 1", Kind::toggle, 0.0f, 1.0f, 1.0f, 1.0000f, 1.0f,
     1, true},
    {163, "seq.mut.pageOnly", "MUTATE Page Only", Kind::toggle, 0.0f, 1.0f, 1.0f, 1.0000f, 0.0f, 1,
     true},
    {164, "seq.mut.evolveOn", "EVOLVE", Kind::toggle, 0.0f, 1.0f, 1.0f, 1.0000f, 0.0f, 1, true},
    {165, "seq.mut.evolveBars", "EVOLVE Every", Kind::choice, 0.0f, 4.0f, 1.0f, 1.0000f, 2.0f, 1,
     true},
    {166, "seq.mut.evolveAmount", "EVOLVE Amount", Kind::decimal, 1.0f, 100.0f, 0.1f, 1.0000f,
     10.0f, 1, true},
    {167, "seq.mut.trigger", "MUTATE Trigger", Kind::toggle, 0.0f, 1.0f, 1.0f, 1.0000f, 0.0f, 1,
     true},
    {168, "seq.mut.tgt.notes", "MUTATE Notes", Kind::toggle, 0.0f, 1.0f, 1.0f, 1.0000f, 1.0f, 1,
     true},
    {169, "seq.mut.tgt.rhythm", "MUTATE Rhythm", Kind::toggle, 0.0f, 1.0f, 1.0f, 1.0000f, 1.0f, 1,
     true},
    {170, "seq.mut.tgt.octave", "MUTATE Octave", Kind::toggle, 0.0f, 1.0f, 1.0f, 1.0000f, 1.0f, 1,
     true},
    {171, "seq.mut.tgt.slide", "MUTATE Slide", Kind::toggle, 0.0f, 1.0f, 1.0f, 1.0000f, 1.0f, 1,
     true},
    {172, "seq.mut.tgt.dose", "MUTATE DOSE", Kind::toggle, 0.0f, 1.0f, 1.0f, 1.0000f, 1.0f, 1,
     true},
    {173, "seq.mut.tgt.vibrato", "MUTATE Vibrato", Kind::toggle, 0.0f, 1.0f, 1.0f, 1.0000f, 1.0f, 1,
     true},
    {174, "chr.age", "EXPOSURE", Kind::decimal, 0.0f, 100.0f, 0.1f, 1.0000f, 0.0f, 1, true},
    {175, "main.bypass", "Bypass", Kind::toggle, 0.0f, 1.0f, 1.0f, 1.0000f, 0.0f, 1, true},
    {176, "main.quality", "Quality", Kind::choice, 0.0f, 1.0f, 1.0f, 1.0000f, 0.0f, 1, false},
    {177, "main.midiChannel", "MIDI Channel", Kind::choice, 0.0f, 16.0f, 1.0f, 1.0000f, 0.0f, 1,
     true},
    {178, "main.pbRange", "Pitch Bend Range", Kind::integer, 0.0f, 24.0f, 1.0f, 1.0000f, 2.0f, 1,
     true},
    {179, "main.accentThreshold", "DOSE Velocity Threshold", Kind::integer, 1.0f, 127.0f, 1.0f,
     1.0000f, 100.0f, 1, true},
    {180, "main.soundChange", "Sound Change", Kind::choice, 0.0f, 1.0f, 1.0f, 1.0000f, 0.0f, 1,
     true},
    {181, "main.masterTune", "Master Tune", Kind::decimal, 430.0f, 450.0f, 0.1f, 1.0000f, 440.0f, 1,
     true},
    {182, "main.midiOut", "MIDI Out", Kind::toggle, 0.0f, 1.0f, 1.0f, 1.0000f, 0.0f, 1, true},
    {183, "snd.osc.square", "Square", Kind::choice, 0.0f, 1.0f, 1.0f, 1.0000f, 0.0f, 2, true},
    {184, "snd.acc.snap", "DOSE Snap", Kind::decimal, 0.0f, 100.0f, 0.1f, 1.0000f, 0.0f, 2, true},
    {185, "snd.acc.level", "DOSE Level", Kind::decimal, 100.0f, 400.0f, 0.1f, 1.0000f, 100.0f, 2,
     true},
    {186, "snd.acc.build", "DOSE Build", Kind::decimal, 0.0f, 100.0f, 0.1f, 1.0000f, 0.0f, 2, true},
    {187, "seq.groove", "Groove", Kind::choice, 0.0f, 7.0f, 1.0f, 1.0000f, 0.0f, 2, true},
    {188, "seq.song", "Song", Kind::toggle, 0.0f, 1.0f, 1.0f, 1.0000f, 0.0f, 2, true},
    {189, "main.perf.dose", "All DOSE", Kind::toggle, 0.0f, 1.0f, 1.0f, 1.0000f, 0.0f, 2, true},
    {190, "main.perf.slide", "All Slide", Kind::toggle, 0.0f, 1.0f, 1.0f, 1.0000f, 0.0f, 2, true},
    {191, "main.perf.rest", "Rest", Kind::toggle, 0.0f, 1.0f, 1.0f, 1.0000f, 0.0f, 2, true},
    {192, "main.perf.octUp", "Octave Up", Kind::toggle, 0.0f, 1.0f, 1.0f, 1.0000f, 0.0f, 2, true},
    {193, "main.perf.octDown", "Octave Down", Kind::toggle, 0.0f, 1.0f, 1.0f, 1.0000f, 0.0f, 2,
     true},
    {194, "main.perf.loop", "Loop", Kind::toggle, 0.0f, 1.0f, 1.0f, 1.0000f, 0.0f, 3, true},
    {195, "main.perf.stutter", "Stutter", Kind::toggle, 0.0f, 1.0f, 1.0f, 1.0000f, 0.0f, 3, true},
    {196, "main.perf.half", "Half Time", Kind::toggle, 0.0f, 1.0f, 1.0f, 1.0000f, 0.0f, 3, true},
    {197, "seq.swingGate", "Swing Stretches Gate", Kind::toggle, 0.0f, 1.0f, 1.0f, 1.0000f, 0.0f, 3,
     true},
    {198, "snd.mod1.morph", "MOD 1 Bend", Kind::decimal, -100.0f, 100.0f, 0.1f, 1.0000f, 0.0f, 3,
     true},
    {199, "snd.mod2.morph", "MOD 2 Bend", Kind::decimal, -100.0f, 100.0f, 0.1f, 1.0000f, 0.0f, 3,
     true},
    {200, "snd.mod3.morph", "MOD 3 Bend", Kind::decimal, -100.0f, 100.0f, 0.1f, 1.0000f, 0.0f, 3,
     true},
    {201, "seq.mut.acidRules", "Acid Rules", Kind::toggle, 0.0f, 1.0f, 1.0f, 1.0000f, 0.0f, 3,
     true},
    {202, "snd.flt.peak", "Peak", Kind::choice, 0.0f, 2.0f, 1.0f, 1.0000f, 0.0f, 3, true},
};

const std::map<juce::String, juce::StringArray> choiceTexts = {
    {"snd.osc.shape", {"Saw", "Pulse"}},
    {"snd.osc.phaseMode", {"Free", "Reset"}},
    {"snd.sub.octave", {"-1 oct", "-2 oct"}},
    {"snd.sub.shape", {"Square", "Sine"}},
    {"snd.drv.character", {"GLOW", "SMOLDER", "PLASMA", "ARC", "CORRODE", "MELTDOWN"}},
    {"snd.mod1.mode", {"Cycle", "One-shot", "Free"}},
    {"snd.mod1.polarity", {"Unipolar", "Bipolar"}},
    {"snd.mod1.retrig", {"Note", "Step", "DOSE", "Pattern Start"}},
    {"snd.mod2.mode", {"Cycle", "One-shot", "Free"}},
    {"snd.mod2.polarity", {"Unipolar", "Bipolar"}},
    {"snd.mod2.retrig", {"Note", "Step", "DOSE", "Pattern Start"}},
    {"snd.mod3.mode", {"Cycle", "One-shot", "Free"}},
    {"snd.mod3.polarity", {"Unipolar", "Bipolar"}},
    {"snd.mod3.retrig", {"Note", "Step", "DOSE", "Pattern Start"}},
    {"seq.mode", {"Seq", "Arp", "Ext"}},
    {"seq.sync", {"Auto", "Manual"}},
    {"seq.switch.boundary", {"Bar", "Pattern End", "Immediately"}},
    {"seq.rate",
     {"1/32", "1/16", "1/8", "1/4", "1/32T", "1/16T", "1/8T", "1/4T", "1/32D", "1/16D", "1/8D",
      "1/4D"}},
    {"seq.direction", {"Forward", "Backward", "Ping-Pong", "Random"}},
    {"seq.scale",
     {"Chromatic", "Major", "Minor", "Dorian", "Phrygian", "Lydian", "Mixolydian", "Locrian",
      "Harmonic Minor", "Melodic Minor", "Minor Pentatonic", "Major Pentatonic", "Blues",
      "Custom"}},
    {"seq.root", {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"}},
    {"arp.order", {"Up", "Down", "Up/Down", "Played", "Random"}},
    {"arp.octaves", {"1 oct", "2 oct", "3 oct", "4 oct"}},
    {"arp.holdMode", {"Add", "Replace"}},
    {"seq.mut.mode", {"MUTATE", "GENERATE", "EVOLVE"}},
    {"seq.mut.evolveBars", {"1 bar", "2 bars", "4 bars", "8 bars", "16 bars"}},
    {"main.quality", {"x2", "x4"}},
    {"main.midiChannel",
     {"All", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15",
      "16"}},
    {"main.soundChange", {"At Bar", "Immediately"}},
    {"snd.osc.square", {"Ideal", "HAZARD"}},
    {"seq.groove",
     {"Swing", "Shuffle 54", "Shuffle 62", "Shuffle 71", "Push", "Laid Back", "Broken", "Drag"}},
    {"snd.flt.peak", {"Classic", "Clean", "Open"}},
};

// Works out the kind from the concrete JUCE class at run time, since the base class pointer does
// not tell it. The classes tested are siblings, none derived from another, so the order of the
// checks does not affect the result.
Kind kindOf(juce::AudioProcessorParameter* p)
{
    if (dynamic_cast<juce::AudioParameterFloat*>(p) != nullptr)
        return Kind::decimal;
    if (dynamic_cast<juce::AudioParameterInt*>(p) != nullptr)
        return Kind::integer;
    if (dynamic_cast<juce::AudioParameterChoice*>(p) != nullptr)
        return Kind::choice;
    // The fallback, reached by juce::AudioParameterBool and by anything else that matched none of
    // the casts. A null pointer would end up here too, because dynamic_cast of null gives null, so
    // the caller rules out null first.
    return Kind::toggle;
}

using ParameterTable = ProcessorTest;

// Runs on a processor supplied by the fixture, so it checks what a host would really be given,
// after the layout has been turned into JUCE objects. The alias above gives the suite its own name
// while keeping the fixture's members.
TEST_F(ParameterTable, EveryRowSitsAtItsPositionWithItsRangeDefaultAndFlags)
{
    const auto& parameters = processor->getParameters();
    // The loop below visits just the positions named in the rows, so this count is what catches an
    // extra parameter appended after 202. It is an ASSERT because with a different total the
    // row-by-row results would mostly be noise.
    ASSERT_EQ(parameters.size(), 203);

    for (const auto& row : rows)
    {
        // Adds the expected ID to any failure message in this pass of the loop. Without it a
        // mismatch would show two numbers and a line shared by all 203 rows.
        SCOPED_TRACE(row.id);
        // The parameter list holds plain AudioProcessorParameter pointers; the ID, the range and
        // the conversion to real units are available on RangedAudioParameter. juce::Array returns
        // a null pointer for an index outside its bounds, so a wrong position ends in the null
        // check and not in a bad read.
        auto* p = dynamic_cast<juce::RangedAudioParameter*>(parameters[row.position]);
        // Must stop here because everything below dereferences p. A failed ASSERT leaves the whole
        // test, not just this row, so later rows are not reported in that run.
        ASSERT_NE(p, nullptr);
        // This is the check that ties an index to its parameter. If one is inserted in the middle,
        // this fails for that row and the ones after it, which makes the first failing row the
        // place to look. The EXPECT checks carry on after a failure, so one run can list several
        // differences of a row.
        EXPECT_EQ(p->getParameterID(), row.id);
        // The argument is the maximum length the name may be cut to. 100 is well above the longest
        // name in the table, so the full text is compared.
        EXPECT_EQ(p->getName(100), row.name);
        EXPECT_EQ(kindOf(p), row.kind);
        EXPECT_EQ(p->getVersionHint(), row.version);
        EXPECT_EQ(p->isAutomatable(), row.automatable);
        // No parameter passes a unit to the host through its label. The rule is the same for all
        // rows, so it is checked here and has no field in Row.
        EXPECT_TRUE(p->getLabel().isEmpty());

        const auto& range = p->getNormalisableRange();
        // The float comparison allows a few units in the last place, so a bound such as 0.02 need
        // not match bit for bit.
        EXPECT_FLOAT_EQ(range.start, row.min);
        EXPECT_FLOAT_EQ(range.end, row.max);
        // The table gives skews to four decimals, so the tolerance is half of the last digit:
        // 0.2515 accepts values from about 0.25145 to 0.25155. That leaves room for a layout that
        // calculates its skew instead of writing it as a literal.
        EXPECT_NEAR(range.skew, row.skew, 5e-5);
        // The step column of the other kinds is 1 throughout and is not compared with the live
        // range.
        if (row.kind == Kind::decimal)
        {
            EXPECT_FLOAT_EQ(range.interval, row.step);
        }
        // JUCE reports the default on the 0 to 1 scale, so it is converted back before comparing.
        // For snd.out.volume, -6 in a range of -48 to 6 is 42 / 54, about 0.778, and converting
        // that gives -6 again. The round trip through float, and through a power function for
        // skewed ranges, is not exact, hence the small tolerance.
        EXPECT_NEAR(p->convertFrom0to1(p->getDefaultValue()), row.defaultValue, 1e-4);

        if (row.kind == Kind::choice)
        {
            // Compares the number of texts, their order and their spelling in one go. The lookup
            // uses at, which throws for an unknown ID, so a choice row without an entry in
            // choiceTexts fails the test; operator[] would not even compile on the const map.
            EXPECT_EQ(dynamic_cast<juce::AudioParameterChoice*>(p)->choices,
                      choiceTexts.at(row.id));
        }
    }
}

// Checks the layout's source data directly, before any JUCE parameter is created from it.
// ParameterKind is the layout's own enum, separate from the Kind used for the table above.
TEST(ParameterLayoutShape, KindsAndGroupsAreComplete)
{
    // Reading a missing key through operator[] creates it with a count of zero, so the first
    // increment gives 1, and a kind that never occurs compares as 0 instead of failing the lookup.
    std::map<ParameterKind, int> kinds;
    juce::StringArray ids;
    for (const auto& spec : parameterTable())
    {
        ++kinds[spec.kind];
        // A repeated ID is skipped, so each duplicate leaves the final size one short of the
        // number of entries.
        ids.addIfNotAlreadyThere(spec.id);
    }
    // Uniqueness follows from this together with the counts below: 102 + 34 + 32 + 35 is 203
    // entries, and 203 distinct IDs among 203 entries leaves no room for a repeat. On its own,
    // this number would also accept 204 entries with one duplicate.
    EXPECT_EQ(ids.size(), 203) << "IDs are unique";
    // A new parameter raises exactly one of these four counts, along with the total above and the
    // size expected in the first test.
    EXPECT_EQ(kinds[ParameterKind::decimal], 102);
    EXPECT_EQ(kinds[ParameterKind::integer], 34);
    EXPECT_EQ(kinds[ParameterKind::choice], 32);
    EXPECT_EQ(kinds[ParameterKind::toggle], 35);

    // The module pages' twelve knob sets, each in its own order.
    const std::vector<std::vector<const char*>> expected = {
        {"snd.macro1", "snd.macro2", "snd.macro3", "snd.macro4"},
        {"seq.switch.boundary", "seq.groove", "seq.transpose", "seq.lock", "seq.vibrato"},
        {"arp.order", "arp.octaves", "arp.holdMode"},
        {"snd.flt.cutoff", "snd.flt.reso", "snd.env.mod", "snd.env.decay", "snd.acc.amount",
         "snd.osc.tune"},
        {"snd.drv.character", "snd.drv.drive", "snd.drv.mix", "snd.drv.tone", "snd.drv.lowKeep"},
        {"snd.osc.shape", "snd.osc.pw", "snd.osc.fine", "snd.noise.level", "snd.flt.keytrack",
         "snd.acc.attack"},
        {"snd.sub.level", "snd.sub.octave", "snd.sub.shape"},
        {"snd.tw.cutoffRange", "snd.tw.bassBoost", "snd.tw.clip", "snd.tw.vcaRelease",
         "snd.osc.phaseMode", "snd.acc.snap", "snd.acc.level", "snd.acc.build", "snd.flt.peak"},
        {"main.quality", "main.midiChannel", "main.pbRange", "main.accentThreshold",
         "main.soundChange", "main.masterTune", "main.midiOut"},
        {"seq.on", "seq.mode", "seq.sync", "seq.rate", "seq.hold", "seq.direction", "seq.scale",
         "seq.root", "seq.pattern", "seq.gate", "seq.swing", "snd.slide.time"},
        {"snd.vib.depth", "snd.vib.rate"},
        {"snd.out.trim", "snd.out.density", "snd.out.volume"},
    };
    const auto& groups = moduleParameterGroups();
    // Has to hold before the loop, which indexes groups by the size of the expected list; with
    // fewer groups it would read past the end.
    ASSERT_EQ(std::size(groups), expected.size());
    for (size_t g = 0; g < expected.size(); ++g)
    {
        // Each group is a pair of pointers, with end one past the last ID. Copying into
        // std::string makes the comparison below work on the text; comparing vectors of const
        // char* would compare addresses, which can differ for equal literals.
        const std::vector<std::string> got(groups[g].begin, groups[g].end);
        // Order counts here, not just membership, so swapping two knobs within a set fails. The
        // group number is printed because the message would otherwise show two lists without
        // saying which set they belong to.
        EXPECT_EQ(got, std::vector<std::string>(expected[g].begin(), expected[g].end()))
            << "group " << g;
        // Catches a group that still uses an ID after it was renamed in the parameter table, even
        // when the expected list above agrees with the group. The check runs in one direction: a
        // parameter in no group passes, as snd.mod1.mode does.
        for (const auto& id : got)
            EXPECT_TRUE(ids.contains(id)) << id;
    }
}

} // namespace
} // namespace voskar::test
