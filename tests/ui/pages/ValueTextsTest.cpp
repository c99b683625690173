// The value texts of the FALLOUT setting knobs and the number formats under them.

#include "ui/pages/ValueTexts.h"

#include "ui/toolkit/Localisation.h"

#include <gtest/gtest.h>

namespace voskar
{
namespace
{

TEST(ValueTexts, NumberFormatsRoundHalvesToEvenAndKeepTheirDecimals)
{
    struct Case
    {
        juce::String text, expected;
    };
    const Case cases[] = {
        {frequencyText(999.6), "1000 Hz"},   {frequencyText(1000.0), "1.00 kHz"},
        {frequencyText(1500.0), "1.50 kHz"}, {frequencyText(200.5), "200 Hz"},
        {frequencyText(201.5), "202 Hz"},    {frequencyText(40.0), "40 Hz"},
        {decibelText(0.04), "0.0 dB"},       {decibelText(0.06), "+0.1 dB"},
        {decibelText(-3.0), "-3.0 dB"},      {decibelText(-0.04), "-0.0 dB"},
        {decibelText(12.0), "+12.0 dB"},     {noteValueName(1.0f), "1 bar"},
        {noteValueName(0.5f), "1/8"},        {noteValueName(0.0f), "1/32"},
        {noteValueName(-2.0f), "1/32"},      {noteValueName(7.0f), "1 bar"},
        {noteValueName(0.076f), "1/32"},     {noteValueName(0.078f), "1/16T"},
        {noteValueName(0.92f), "1/2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, c.expected);
}

TEST(ValueTexts, EveryEffectNamesAsManySettingsAsItUses)
{
    struct Case
    {
        int type, count;
        const char* first;
        const char* last;
    };
    const Case cases[] = {
        {0, 0, "-", "-"},           {1, 4, "RATE", "DELAY"},      {2, 4, "RATE", "DELAY"},
        {3, 4, "RATE", "CENTRE"},   {4, 6, "TIME", "FREE MS"},    {5, 3, "SIZE", "WIDTH"},
        {6, 2, "BITS", "RATE DIV"}, {7, 3, "DRIVE", "ASYMMETRY"}, {8, 4, "LOW", "HIGH"},
        {9, 4, "RATE", "DUTY"},     {10, 2, "WIDTH", "HAAS"},     {11, 4, "DECAY", "PRE-DELAY"},
    };
    for (const auto& c : cases)
    {
        const auto& names = falloutSettingNames(c.type);
        EXPECT_EQ(names.count, c.count) << c.type;
        EXPECT_STREQ(names.names[0], c.first) << c.type;
        EXPECT_STREQ(names.names[static_cast<size_t>(juce::jmax(0, c.count - 1))], c.last)
            << c.type;
        for (int s = c.count; s < 6; ++s)
            EXPECT_STREQ(names.names[static_cast<size_t>(s)], "-") << c.type << " " << s;
    }
    EXPECT_EQ(falloutSettingNames(40).count, 4) << "types beyond the list read as PLATE";
}

TEST(ValueTexts, EachSettingReadsInItsOwnUnitAcrossItsTravel)
{
    setLanguage("en");
    struct Case
    {
        int type, setting;
        float x;
        const char* expected;
    };
    const Case cases[] = {
        {1, 0, 0.0f, "0.05 Hz"},   {1, 0, 1.0f, "5.00 Hz"},   {1, 0, 0.5f, "0.50 Hz"},
        {1, 1, 0.5f, "50 %"},      {1, 2, 0.125f, "12 %"},    {1, 3, 0.5f, "15.0 ms"},
        {2, 0, 1.0f, "2.00 Hz"},   {2, 2, 0.0f, "-95 %"},     {2, 2, 1.0f, "95 %"},
        {2, 2, 0.5f, "0 %"},       {2, 3, 0.0f, "0.50 ms"},   {2, 3, 1.0f, "5.00 ms"},
        {3, 0, 0.0f, "0.03 Hz"},   {3, 0, 1.0f, "4.00 Hz"},   {3, 3, 0.0f, "200 Hz"},
        {3, 3, 1.0f, "4.00 kHz"},  {4, 0, 1.0f, "1 bar"},     {4, 0, 0.0f, "1/32"},
        {4, 2, 0.0f, "1.00 kHz"},  {4, 2, 1.0f, "18.00 kHz"}, {4, 3, 0.6f, "On"},
        {4, 3, 0.5f, "Off"},       {4, 4, 0.9f, "Free"},      {4, 4, 0.1f, "Synced"},
        {4, 5, 0.0f, "10 ms"},     {4, 5, 1.0f, "2000 ms"},   {4, 1, 0.25f, "25 %"},
        {5, 0, 0.75f, "75 %"},     {6, 0, 0.0f, "16.0 bit"},  {6, 0, 1.0f, "2.0 bit"},
        {6, 1, 0.0f, "1/1"},       {6, 1, 1.0f, "1/32"},      {6, 1, 0.5f, "1/16"},
        {7, 0, 0.0f, "0.0 dB"},    {7, 0, 1.0f, "+35.6 dB"},  {7, 1, 0.0f, "800 Hz"},
        {7, 1, 1.0f, "16.00 kHz"}, {7, 2, 0.3f, "30 %"},      {8, 0, 0.0f, "-12.0 dB"},
        {8, 1, 0.5f, "0.0 dB"},    {8, 3, 1.0f, "+12.0 dB"},  {8, 2, 1.0f, "5.00 kHz"},
        {8, 2, 0.0f, "200 Hz"},    {9, 0, 0.5f, "1/8"},       {9, 2, 1.0f, "20.5 ms"},
        {9, 3, 0.0f, "10 %"},      {9, 3, 1.0f, "90 %"},      {9, 1, 0.4f, "40 %"},
        {10, 0, 1.0f, "200 %"},    {10, 1, 0.5f, "10.0 ms"},  {11, 0, 0.0f, "0.50 s"},
        {11, 0, 1.0f, "8.00 s"},   {11, 1, 0.0f, "2.45 kHz"}, {11, 1, 1.0f, "20.00 kHz"},
        {11, 2, 0.5f, "100 %"},    {11, 3, 1.0f, "40.0 ms"},  {0, 0, 0.5f, "50 %"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fxSettingText(c.type, c.setting, c.x), juce::String(c.expected))
            << "type " << c.type << " setting " << c.setting << " at " << c.x;
}

} // namespace
} // namespace voskar
