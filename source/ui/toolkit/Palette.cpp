#include "ui/toolkit/Palette.h"

namespace voskar
{

namespace palette
{
juce::Colour background, surface, shade, outline, frame, hairline, haze;
juce::Colour text, textDim, textFaint;
juce::Colour accent, accentExposure, accentSequence, accentFallout;
juce::Colour accentMotion, selection;
const juce::Colour warning{0xffffb347};
const juce::Colour alarm{0xffff3b4e};
} // namespace palette

// Entries the palette reads: 0 background, 3 surface, 4 shade, 5 outline, 6 frame, 7 hairline,
// 8 haze, 10 text, 11 dim text, 12 faint text, 13 accent, 14 EXPOSURE, 15 SEQUENCER,
// 16 FALLOUT. The others are kept so that the rows stay in the skins' stored layout.
const std::array<std::array<std::uint32_t, skinEntries>, numSkins> skinPalettes{{
    {0xff141615, 0xff1a1d1b, 0xff1e2220, 0xff222624, 0x6e0b0d0c, 0xff313833, 0xff4a564c,
     0x30ffffff, 0x18ffffff, 0xff0e100f, 0xffeef3ec, 0xffa9b4a8, 0xff737d72, 0xffc8ff1a,
     0xffc8ff1a, 0xffc8ff1a, 0xffc8ff1a, 0xff8fb31c, 0xffeaff9a, 0xff7cff4f, 0xfff0e43a,
     0xffff7a2a, 0xff2a3a10, 0xff000000, 0xff000000, 0xff000000},
    {0xff151513, 0xff1b1b18, 0xff201f1c, 0xff252420, 0x6e0c0c0a, 0xff38362e, 0xff575344,
     0x30ffffff, 0x18ffffff, 0xff0f0f0d, 0xfff3f1e6, 0xffb5b1a0, 0xff7c7868, 0xfff2e21b,
     0xfff2e21b, 0xfff2e21b, 0xfff2e21b, 0xffb3a71c, 0xfffff49a, 0xffffd84f, 0xfff0c43a,
     0xffff7a2a, 0xff3a3510, 0xff000000, 0xff000000, 0xff000000},
}};

namespace
{
int skinIndex = 0;
int skinGeneration = 0;
bool skinApplied = false;
} // namespace

void setSkin(int index)
{
    // Callers clamp too, but a wrong index must never read past the table.
    index = juce::jlimit(0, numSkins - 1, index);
    // Every look and feel applies the stored skin when it is made: only a real change may make
    // the open editors rebuild, which would tear their controls away from the hands using them.
    if (skinApplied && index == skinIndex)
        return;
    skinApplied = true;
    ++skinGeneration;
    skinIndex = index;

    const auto& row = skinPalettes[static_cast<size_t>(index)];
    const auto entry = [&row](size_t i) { return juce::Colour(row[i]); };
    palette::background = entry(0);
    palette::surface = entry(3);
    palette::shade = entry(4);
    palette::outline = entry(5);
    palette::frame = entry(6);
    palette::hairline = entry(7);
    palette::haze = entry(8);
    palette::text = entry(10);
    palette::textDim = entry(11);
    palette::textFaint = entry(12);
    palette::accent = entry(13);
    palette::accentExposure = entry(14);
    palette::accentSequence = entry(15);
    palette::accentFallout = entry(16);

    palette::accentMotion = palette::accentExposure.brighter(0.1f);
    palette::selection = palette::accentExposure.interpolatedWith(palette::accent, 0.35f);
}

int getSkin()
{
    return skinIndex;
}

int getSkinGeneration()
{
    return skinGeneration;
}

void setAccent(juce::Component& component, juce::Colour colour)
{
    component.getProperties().set("accent", static_cast<juce::int64>(colour.getARGB()));
}

juce::Colour findAccent(const juce::Component* component, juce::Colour fallback)
{
    for (auto* c = component; c != nullptr; c = c->getParentComponent())
    {
        const auto& value = c->getProperties()["accent"];
        if (!value.isVoid())
            return juce::Colour(static_cast<juce::uint32>(static_cast<int>(value)));
    }
    return fallback;
}

} // namespace voskar
