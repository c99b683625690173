// VOSKAR.clap loaded as a Windows host loads it: LoadLibrary, clap_entry, the factory, one
// instance that renders the reference note. The host's own thread runs the window-message
// loop, which is all the framework inside the plug-in needs on Windows.

#include "windows/RenderedNoteReference.h"

#include <clap/entry.h>
#include <clap/events.h>
#include <clap/plugin-factory.h>
#include <clap/plugin.h>
#include <clap/process.h>

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace voskar::test
{
namespace
{

// Empties the calling thread's message queue and returns. PeekMessage does not wait when the queue
// is empty, as GetMessage would.
void pumpWindowMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
    {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Offers no extensions and ignores requests for a restart, processing or a main-thread callback.
// It has static storage because the plug-in is given its address and may use it until destroyed.
const clap_host_t testHost{
    CLAP_VERSION,
    nullptr,
    "VOSKAR test host",
    "",
    "",
    "1.0",
    [](const clap_host_t*, const char*) -> const void* { return nullptr; },
    [](const clap_host_t*) {},
    [](const clap_host_t*) {},
    [](const clap_host_t*) {},
};

// The input events of one block: at most one note-on at its first sample.
struct NoteEvents
{
    clap_event_note_t note{};
    bool present = false;

    // The list holds a pointer to this object, so the object must stay in place and alive until
    // process() has returned.
    clap_input_events_t list()
    {
        // The lambdas capture nothing, which lets them convert to the C function pointers CLAP
        // expects; they reach the event through ctx.
        return {this,
                [](const clap_input_events_t* l) -> uint32_t {
                    return static_cast<const NoteEvents*>(l->ctx)->present ? 1 : 0;
                },
                [](const clap_input_events_t* l, uint32_t) -> const clap_event_header_t* {
                    // The index is ignored because the list never holds more than one event.
                    return &static_cast<const NoteEvents*>(l->ctx)->note.header;
                }};
    }
};

class ClapModule : public ::testing::Test
{
protected:
    void SetUp() override
    {
        module = LoadLibraryA(VOSKAR_CLAP_FILE);
        ASSERT_NE(module, nullptr) << "LoadLibrary failed: " << GetLastError();
        entry = reinterpret_cast<const clap_plugin_entry_t*>(GetProcAddress(module, "clap_entry"));
        ASSERT_NE(entry, nullptr);
        ASSERT_TRUE(entry->init(VOSKAR_CLAP_FILE));
        // GoogleTest runs TearDown even after a failed assertion in SetUp, so this flag pairs
        // deinit() with a successful init() only.
        initialised = true;
        factory =
            static_cast<const clap_plugin_factory_t*>(entry->get_factory(CLAP_PLUGIN_FACTORY_ID));
        ASSERT_NE(factory, nullptr);
    }

    void TearDown() override
    {
        // Messages still queued may belong to window procedures inside the module, so they are
        // dispatched while its code is loaded. For the same reason deinit() comes before
        // FreeLibrary: entry points into the module.
        pumpWindowMessages();
        if (initialised)
            entry->deinit();
        if (module != nullptr)
            FreeLibrary(module);
    }

    HMODULE module = nullptr;
    const clap_plugin_entry_t* entry = nullptr;
    const clap_plugin_factory_t* factory = nullptr;
    bool initialised = false;
};

TEST_F(ClapModule, OffersOneInstrumentThatRendersTheReferenceNote)
{
    ASSERT_EQ(factory->get_plugin_count(factory), 1u);
    const auto* descriptor = factory->get_plugin_descriptor(factory, 0);
    ASSERT_NE(descriptor, nullptr);
    EXPECT_STREQ(descriptor->name, "VOSKAR");
    EXPECT_TRUE(clap_version_is_compatible(entry->clap_version));

    const auto* plugin = factory->create_plugin(factory, &testHost, descriptor->id);
    ASSERT_NE(plugin, nullptr);
    ASSERT_TRUE(plugin->init(plugin));
    // Lets anything posted during creation and init() be handled before audio starts.
    pumpWindowMessages();

    using Note = ReferenceNote;
    // Promises blocks of 1 to 512 frames, and the loop below keeps to it. CLAP requires activation
    // before start_processing().
    ASSERT_TRUE(plugin->activate(plugin, Note::rate, 1, Note::block));
    ASSERT_TRUE(plugin->start_processing(plugin));

    std::vector<float> left(Note::block), right(Note::block);
    float* channels[] = {left.data(), right.data()};
    // Two channels of 32-bit samples; the null is the 64-bit pointer. Each block overwrites the
    // same vectors, so the meter must read them before the next call.
    clap_audio_buffer_t output{channels, nullptr, 2, 0, 0};
    // Accepts whatever events the plug-in sends out and drops them.
    const clap_output_events_t noOutput{
        nullptr, [](const clap_output_events_t*, const clap_event_header_t*) { return true; }};

    LevelMeter meter;
    // No note-off is ever sent, so the note is held for all 48 * 512 = 24576 frames, about half a
    // second.
    for (int b = 0; b < Note::blocks; ++b)
    {
        NoteEvents events;
        if (b == 0)
        {
            events.present = true;
            // The first zero is the event's time, the first sample of the block; the last means no
            // flags.
            events.note.header = {sizeof(clap_event_note_t), 0, CLAP_CORE_EVENT_SPACE_ID,
                                  CLAP_EVENT_NOTE_ON, 0};
            // -1 leaves the note without an id of its own.
            events.note.note_id = -1;
            events.note.port_index = 0;
            events.note.channel = 0;
            events.note.key = Note::key;
            // CLAP velocities run from 0 to 1: 100 / 127 is about 0.787.
            events.note.velocity = Note::velocity / 127.0;
        }
        const auto in = events.list();
        // The steady time is the block's first frame, 1024 for b = 2. There is no transport and no
        // audio input, just one output port.
        const clap_process_t process{static_cast<int64_t>(b) * Note::block,
                                     static_cast<uint32_t>(Note::block),
                                     nullptr,
                                     nullptr,
                                     &output,
                                     0,
                                     1,
                                     &in,
                                     &noOutput};
        ASSERT_NE(plugin->process(plugin, &process), CLAP_PROCESS_ERROR);
        meter.add(left.data(), Note::block);
        meter.add(right.data(), Note::block);
    }

    // Undoes the start-up in reverse order, before TearDown unloads the module.
    plugin->stop_processing(plugin);
    plugin->deactivate(plugin);
    plugin->destroy(plugin);

    // Checked on its own because std::max keeps the old peak when a sample is NaN, so the peak
    // alone would not show it.
    EXPECT_TRUE(meter.allFinite());
    EXPECT_NEAR(meter.rmsDb(), Note::rmsDb, Note::toleranceDb);
    EXPECT_NEAR(meter.peakDb(), Note::peakDb, Note::toleranceDb);
}

} // namespace
} // namespace voskar::test
