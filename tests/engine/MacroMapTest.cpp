// The macro map as plain data and as XML: what a damaged MACROMAP may and may not change.

#include "engine/MacroMap.h"

#include <gtest/gtest.h>

#include <limits>

namespace voskar
{
namespace
{

// Uses the first and last slot of a macro, the lowest and highest target, and ranges that rise and
// fall. 0.123456 needs its decimals to survive being written as text.
MacroMap mixedMap()
{
    MacroMap map;
    clearMacroMap(map);
    map.slots[0][0] = {1, -0.25f, 0.75f, 0.1f};
    map.slots[1][7] = {20, 0.123456f, -1.0f, -0.5f};
    map.slots[3][3] = {9, 1.0f, 0.0f, 1.0f};
    return map;
}

// parseXML gives null for text that is not well-formed, and the tests use the result unchecked, so
// they may only pass well-formed XML.
std::unique_ptr<juce::XmlElement> parse(const char* text)
{
    return juce::parseXML(juce::String(text));
}

TEST(MacroMap, WritesAndReadsBackEveryUsedSlot)
{
    // The lambda returns its map by value, although setDefaultMacroMap hands back something to
    // chain on, so the list holds a full copy.
    for (MacroMap original : {mixedMap(), [] {
                                  MacroMap m;
                                  return setDefaultMacroMap(m);
                              }()})
    {
        const auto xml = writeMacroMapXml(original);
        MacroMap restored;
        // The target map starts with other entries, because reading has to replace the whole map:
        // a slot missing in the XML must end up empty, not keep what it had.
        setDefaultMacroMap(restored).slots[2][5] = {5, 0.5f, 0.5f, 0.5f};
        ASSERT_TRUE(readMacroMapXml(restored, *xml));
        EXPECT_TRUE(macroMapsEqual(restored, original)) << xml->toString();
    }
}

TEST(MacroMap, AnEmptyMapWritesNoTargetsAndReadsBackEmpty)
{
    MacroMap empty;
    clearMacroMap(empty);
    const auto xml = writeMacroMapXml(empty);
    // Empty slots are left out of the XML, which is why reading can't rely on finding an entry for
    // each slot.
    EXPECT_EQ(xml->getNumChildElements(), 0);

    MacroMap restored;
    setDefaultMacroMap(restored);
    ASSERT_TRUE(readMacroMapXml(restored, *xml));
    EXPECT_TRUE(macroMapsEqual(restored, empty));
}

TEST(MacroMap, ReadingPlacesOnlyWhatFitsAndClampsTheRest)
{
    struct Case
    {
        const char* target;
        int macro, slot; // where the entry lands, or -1 when it is skipped
        MacroTarget expected;
    };
    // A macro, slot or target outside its range drops the whole entry, and so does a missing
    // macro, which is not taken as 0. Min, max and curve never drop it: they are limited to -1..1,
    // as in -1.5 to -1 and 7 to 1, and become 0 when missing or not finite.
    const Case cases[] = {
        {R"(<TARGET macro="1" slot="2" target="6" min="-0.5" max="0.5" curve="0.25"/>)",
         1,
         2,
         {6, -0.5f, 0.5f, 0.25f}},
        {R"(<TARGET macro="4" slot="0" target="1"/>)", -1, -1, {}},
        {R"(<TARGET macro="0" slot="8" target="1"/>)", -1, -1, {}},
        {R"(<TARGET macro="0" slot="0" target="21"/>)", -1, -1, {}},
        {R"(<TARGET macro="-1" slot="0" target="1"/>)", -1, -1, {}},
        {R"(<TARGET slot="0" target="1"/>)", -1, -1, {}},
        {R"(<TARGET macro="2" slot="1" target="3" min="-1.5" max="7" curve="-9"/>)",
         2,
         1,
         {3, -1.0f, 1.0f, -1.0f}},
        {R"(<TARGET macro="2" slot="1" target="3" min="nan" max="inf" curve="-inf"/>)",
         2,
         1,
         {3, 0.0f, 0.0f, 0.0f}},
        {R"(<TARGET macro="3" slot="7" target="20"/>)", 3, 7, {20, 0.0f, 0.0f, 0.0f}},
    };
    for (const auto& c : cases)
    {
        const auto xml =
            parse((juce::String("<MACROMAP format=\"1\">") + c.target + "</MACROMAP>").toRawUTF8());
        MacroMap map;
        // Starts from the defaults and expects a cleared map, so reading succeeds and empties the
        // map even if its only entry is skipped.
        setDefaultMacroMap(map);
        ASSERT_TRUE(readMacroMapXml(map, *xml)) << c.target;

        MacroMap expected;
        clearMacroMap(expected);
        if (c.macro >= 0)
            expected.slots[c.macro][c.slot] = c.expected;
        EXPECT_TRUE(macroMapsEqual(map, expected)) << c.target;
    }
}

TEST(MacroMap, ALaterEntryForTheSameSlotWinsAndTargetZeroEmptiesIt)
{
    const auto xml = parse(R"(<MACROMAP>
        <TARGET macro="0" slot="0" target="4" max="0.5"/>
        <TARGET macro="0" slot="0" target="7" max="0.25"/>
        <TARGET macro="1" slot="1" target="2" max="0.5"/>
        <TARGET macro="1" slot="1" target="0"/>
    </MACROMAP>)");
    // Not cleared first, as a successful read sets all slots.
    MacroMap map;
    ASSERT_TRUE(readMacroMapXml(map, *xml));
    EXPECT_EQ(map.slots[0][0].target, 7);
    EXPECT_FLOAT_EQ(map.slots[0][0].max, 0.25f);
    // Entries apply in the order they are written: target 2 is placed, then taken out again.
    EXPECT_EQ(map.slots[1][1].target, 0);
}

TEST(MacroMap, AnElementOfAnotherTagIsRefusedAndChangesNothing)
{
    const auto xml = parse(R"(<MACROS><TARGET macro="0" slot="0" target="1"/></MACROS>)");
    MacroMap map = mixedMap();
    EXPECT_FALSE(readMacroMapXml(map, *xml));
    EXPECT_TRUE(macroMapsEqual(map, mixedMap()));
}

TEST(MacroMap, ANaNNeverCompareEqualEvenWithItself)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One field at a time, so each of the three is known to take part in the comparison. The NaN
    // goes into a slot that mixedMap leaves empty: empty slots are compared too.
    for (auto field : {&MacroTarget::min, &MacroTarget::max, &MacroTarget::curve})
    {
        MacroMap map = mixedMap();
        EXPECT_TRUE(macroMapsEqual(map, map));
        map.slots[2][4].*field = nan;
        EXPECT_FALSE(macroMapsEqual(map, map));
    }
}

} // namespace
} // namespace voskar
