/*
 * Leads a host from the library's entry to a plug-in instance. The host asks entryFactory for the
 * factory by id, reads the single descriptor from it, and passes that descriptor's id back to
 * createPlugin. The new instance receives the way to build its processor and a set of product
 * hooks, so the wrapper itself needs no knowledge of the concrete processor class. The factory and
 * descriptor are constants that live as long as the library is loaded.
 */
#include "platform/clap/PluginFactory.h"

#include "platform/clap/ClapPlugin.h"

#include "core/StateCheck.h"
#include "core/VoskarAudioProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstring>

namespace voskar::clap
{

namespace
{

#define VOSKAR_CLAP_STRINGIFY_(x) #x
// Two steps are needed: the outer macro expands its argument, the inner one quotes the result.
// Used directly, the inner one would quote the setting's name instead of its value.
#define VOSKAR_CLAP_STRINGIFY(x) VOSKAR_CLAP_STRINGIFY_(x)

// CLAP reads this list up to the null pointer, so that must stay last.
const char* const features[] = {
    CLAP_PLUGIN_FEATURE_INSTRUMENT,
    CLAP_PLUGIN_FEATURE_SYNTHESIZER,
    CLAP_PLUGIN_FEATURE_MONO,
    nullptr,
};

// The plug-in's identity comes from the same build settings as the other deliverables'.
const clap_plugin_descriptor_t descriptor = {
    pluginClapVersion,       VOSKAR_CLAP_STRINGIFY(JucePlugin_CFBundleIdentifier),
    JucePlugin_Name,         JucePlugin_Manufacturer,
    VOSKAR_CLAP_URL,         VOSKAR_CLAP_MANUAL_URL,
    VOSKAR_CLAP_SUPPORT_URL, JucePlugin_VersionString,
    VOSKAR_CLAP_DESCRIPTION, const_cast<const char**>(features),
};

// Every deliverable creates its processor through the framework's factory function.
std::unique_ptr<juce::AudioProcessor> createProcessor()
{
    return std::unique_ptr<juce::AudioProcessor>(createPluginFilter());
}

// The product's answers to what the framework's processor interface cannot tell.
ProductHooks productHooks()
{
    ProductHooks hooks;
    hooks.acceptsState = [](const void* data, size_t size) {
        return isRestorableState(data, size);
    };
    // A processor of another class fails the cast and is left untouched.
    hooks.choke = [](juce::AudioProcessor& processor) {
        if (auto* voskar = dynamic_cast<VoskarAudioProcessor*>(&processor))
            voskar->voice.silence();
    };
    hooks.setFromAudioThread = [](juce::AudioProcessor& processor, int index, float normalised) {
        // The index is the processor's own parameter index, as the exchange passes it, and is
        // checked against the list before use.
        const auto& list = processor.getParameters();
        if (auto* voskar = dynamic_cast<VoskarAudioProcessor*>(&processor))
            if (index >= 0 && index < list.size())
                voskar->setParameterFromAudioThread(list[index], normalised);
    };
    return hooks;
}

uint32_t CLAP_ABI pluginCount(const clap_plugin_factory_t*)
{
    return 1;
}

const clap_plugin_descriptor_t* CLAP_ABI pluginDescriptorAt(const clap_plugin_factory_t*,
                                                            uint32_t index)
{
    return index == 0 ? &descriptor : nullptr;
}

const clap_plugin_t* CLAP_ABI createPlugin(const clap_plugin_factory_t*, const clap_host_t* host,
                                           const char* pluginId)
{
    // The null tests come first because strcmp and the version check read through these pointers.
    // The id must match exactly; a refusal returns null before anything is allocated.
    if (host == nullptr || pluginId == nullptr || std::strcmp(pluginId, descriptor.id) != 0 ||
        !clap_version_is_compatible(host->clap_version))
        return nullptr;

    // The processor is built later, in init, on the host's main thread.
    auto* instance = new ClapPlugin(host, &descriptor, createProcessor, productHooks());
    return instance->clapPlugin();
}

const clap_plugin_factory_t factory = {pluginCount, pluginDescriptorAt, createPlugin};

} // namespace

const clap_plugin_descriptor_t& pluginDescriptor()
{
    return descriptor;
}

bool CLAP_ABI entryInit(const char*)
{
    // Succeeds without using the path, as there is nothing to set up; entryDeinit accordingly has
    // nothing to undo.
    return true;
}

void CLAP_ABI entryDeinit() {}

const void* CLAP_ABI entryFactory(const char* factoryId)
{
    // Compared by text, since the host's string has its own address. Any other factory id gets
    // null, which tells the host that this kind is not offered.
    if (factoryId != nullptr && std::strcmp(factoryId, CLAP_PLUGIN_FACTORY_ID) == 0)
        return &factory;
    return nullptr;
}

} // namespace voskar::clap
