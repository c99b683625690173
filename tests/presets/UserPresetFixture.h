#pragma once

// A processor whose user preset folder starts empty and is removed afterwards (it lies in the
// test's own home folder), with helpers to lay preset files out in it.

#include "presets/PresetFiles.h"
#include "support/ProcessorFixture.h"

namespace voskar::test
{

inline juce::String presetText(const juce::String& name, const juce::String& body = {})
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>)"
           "\n<VOSKAR_PRESET version=\"1\" preset=\"" +
           name + "\"><PARAM id=\"snd.flt.cutoff\" value=\"500\"/>" + body + "</VOSKAR_PRESET>";
}

class UserPresetTest : public ProcessorTest
{
protected:
    void SetUp() override
    {
        getUserPresetFolder().deleteRecursively();
        ProcessorTest::SetUp();
    }
    void TearDown() override
    {
        ProcessorTest::TearDown();
        getUserPresetFolder().deleteRecursively();
        scratch().deleteRecursively();
    }

    PresetManager& manager() { return *processor->presetManager; }
    juce::File folder() { return getUserPresetFolder(); }
    // Files outside the preset folder.
    static juce::File scratch()
    {
        return juce::File::getSpecialLocation(juce::File::userHomeDirectory)
            .getChildFile("scratch");
    }

    juce::File write(const juce::File& file, const juce::String& text)
    {
        file.getParentDirectory().createDirectory();
        EXPECT_TRUE(file.replaceWithText(text, false, false, nullptr)) << file.getFullPathName();
        return file;
    }
    juce::File writePreset(const juce::String& relativePath, const juce::String& name,
                           const juce::String& body = {})
    {
        return write(folder().getChildFile(relativePath), presetText(name, body));
    }

    void rescan()
    {
        onMessageThread([&] { manager().rescanUserPresets(); });
    }

    // The user part of the list as "category|name".
    juce::StringArray userList()
    {
        juce::StringArray list;
        const auto& presets = manager().getPresets();
        for (size_t i = static_cast<size_t>(manager().getFactoryCount()); i < presets.size(); ++i)
            list.add(presets[i].category + "|" + presets[i].name);
        return list;
    }
};

} // namespace voskar::test
