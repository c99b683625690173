// The CLAP module through our own CLAP test host, as a host loads it.

#include "HostedPlugin.h"
#include "WatchReport.h"

#include "platform/ClapTestHost.h"

#ifndef _WIN32
#include <X11/Xlib.h>
#endif

#include <cmath>
#include <cstdlib>
#include <thread>

namespace voskar::validation
{
namespace
{

using namespace voskar::test;

#ifndef _WIN32
// Bare Xvfb has no window manager; some of the framework's requests fail there harmlessly.
int ignoreXErrors(Display*, XErrorEvent*)
{
    // Xlib's default handler ends the process on a protocol error. Returning from this one lets
    // the run go on, and Xlib ignores the value.
    return 0;
}
#endif

// Drives the plug-in through the test host and converts between the neutral MIDI and transport
// types and CLAP events. The methods use the host without checking it, so loaded() must be true
// before they are called; loadClap() sees to that.
class HostedClap final : public HostedPlugin
{
public:
    HostedClap()
        : module(VOSKAR_CLAP_FILE)
    {
        if (!module.isLoaded())
            return;
        host = std::make_unique<TestHost>(*module.factory);
        if (!host->create(pluginId))
        {
            // Dropping the host is how a failed creation is reported, since loaded() only looks at
            // this pointer.
            host.reset();
            return;
        }
        // The test host places the mark itself, which keeps the event conversion in process() out
        // of the watched span.
        host->aroundProcess = watchMark;
        for (const auto& info : host->parameters())
        {
            // The text id stays empty for this format; the numeric CLAP id is kept in ids instead.
            ParameterInfo p;
            p.name = info.name;
            p.automatable = (info.flags & CLAP_PARAM_IS_AUTOMATABLE) != 0;
            infos.push_back(p);
            ids.push_back(info.id);
            minimum.push_back(info.min_value);
            maximum.push_back(info.max_value);
        }
    }
    ~HostedClap() override
    {
        // The editor goes first because closing it calls into the living plug-in. The parent
        // window goes last because the editor was embedded in it.
        closeEditor();
        host.reset();
#ifndef _WIN32
        if (parent != 0)
            XDestroyWindow(display(), parent);
#endif
    }

    bool loaded() const { return host != nullptr; }

    const char* format() const override { return "CLAP"; }
    std::string moduleFile() const override { return VOSKAR_CLAP_FILE; }

    bool prepare(double rate, int maxBlock) override
    {
        // CLAP fixes rate and block size at activation, so an active plug-in has to be deactivated
        // first. Both values are kept for the restart in idle().
        host->deactivate();
        sampleRate = rate;
        largest = maxBlock;
        return host->activate(rate, static_cast<uint32_t>(maxBlock));
    }
    void release() override { host->deactivate(); }
    const std::vector<ParameterInfo>& parameters() const override { return infos; }
    double normalisedValue(int index) override
    {
        const auto i = static_cast<size_t>(index);
        const double span = maximum[i] - minimum[i];
        // With a range of -24 to 24, a plain value of 12 gives 36 / 48 = 0.75. A range without
        // width gives 0 instead of a division by zero.
        return span > 0.0 ? (host->parameterValue(ids[i]) - minimum[i]) / span : 0.0;
    }
    std::vector<uint8_t> saveState() override
    {
        return host->saveState(7).value_or(std::vector<uint8_t>{});
    }
    bool loadState(const std::vector<uint8_t>& bytes) override { return host->loadState(bytes, 5); }

    void idle() override
    {
        host->runMainLoop(std::chrono::milliseconds(1));
        // A host restarts the plug-in when it asks, for instance after its latency changed.
        if (host->restartRequests.exchange(0) > 0 && host->isActive())
        {
            host->deactivate();
            host->activate(sampleRate, static_cast<uint32_t>(largest));
        }
    }

    bool openEditor() override
    {
#ifdef _WIN32
        return false; // the editor is tried on Linux, under Xvfb
#else
        if (display() == nullptr)
            return false;
        gui = host->extension<clap_plugin_gui_t>(CLAP_EXT_GUI);
        if (gui == nullptr || !gui->create(host->plugin(), CLAP_WINDOW_API_X11, false))
            return false;
        XSetErrorHandler(ignoreXErrors);
        uint32_t width = 0, height = 0;
        gui->get_size(host->plugin(), &width, &height);
        // The window is created once and reused on later openings. X rejects a window with a zero
        // side, so each side is at least one pixel.
        if (parent == 0)
            parent = XCreateSimpleWindow(display(), DefaultRootWindow(display()), 0, 0,
                                         std::max(width, 1u), std::max(height, 1u), 0, 0, 0);
        XMapWindow(display(), parent);
        // Waits until the server has handled the requests, so the window exists before its id is
        // given to the plug-in, which may use a connection of its own.
        XSync(display(), False);
        clap_window_t window{};
        window.api = CLAP_WINDOW_API_X11;
        window.x11 = parent;
        editorOpen = gui->set_parent(host->plugin(), &window) && gui->show(host->plugin());
        return editorOpen;
#endif
    }
    void closeEditor() override
    {
        // Makes a second close harmless, including the one from the destructor after a test has
        // closed the editor itself.
        if (gui == nullptr)
            return;
        gui->hide(host->plugin());
        gui->destroy(host->plugin());
        gui = nullptr;
        editorOpen = false;
    }
    int hostTimers() const override { return static_cast<int>(host->timerCount()); }

    void setParameter(int index, double normalised) override
    {
        const auto i = static_cast<size_t>(index);
        // The reverse of normalisedValue(): 0.75 in a range of -24 to 24 gives 12. Nothing is
        // clamped, so 1.5 gives 48 and reaches the plug-in out of range on purpose of the caller.
        const double plain = minimum[i] + normalised * (maximum[i] - minimum[i]);
        pendingParameters.push_back(parameterEvent(0, ids[i], plain));
    }

    bool process(int frames, const std::vector<MidiEvent>& midi, const Transport& t,
                 std::vector<float>& left, std::vector<float>& right,
                 std::vector<MidiEvent>& midiOut) override
    {
        EventList in;
        clap_event_transport_t transport{};
        transport.header = {sizeof(transport), 0, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_TRANSPORT,
                            0};
        transport.flags = CLAP_TRANSPORT_HAS_TEMPO | CLAP_TRANSPORT_HAS_BEATS_TIMELINE |
                          CLAP_TRANSPORT_HAS_TIME_SIGNATURE |
                          (t.playing ? CLAP_TRANSPORT_IS_PLAYING : 0) |
                          (t.looping ? CLAP_TRANSPORT_IS_LOOP_ACTIVE : 0);
        transport.tempo = t.tempo;
        // Beat positions are fixed-point numbers in CLAP, so they are scaled by the factor and
        // rounded rather than cut off.
        transport.song_pos_beats =
            static_cast<clap_beattime>(std::llround(t.beat * CLAP_BEATTIME_FACTOR));
        transport.loop_start_beats =
            static_cast<clap_beattime>(std::llround(t.loopStart * CLAP_BEATTIME_FACTOR));
        transport.loop_end_beats =
            static_cast<clap_beattime>(std::llround(t.loopEnd * CLAP_BEATTIME_FACTOR));
        // The last bar line in 4/4: beat 9.5 gives floor(2.375) * 4 = 8.
        transport.bar_start = static_cast<clap_beattime>(
            std::llround(std::floor(t.beat / 4.0) * 4.0 * CLAP_BEATTIME_FACTOR));
        transport.tsig_num = 4;
        transport.tsig_denom = 4;
        for (const auto& p : pendingParameters)
            in.add(p);
        // Emptied after the copy, so a change is delivered with one block only.
        pendingParameters.clear();
        // Notes in the CLAP dialect, everything else as MIDI, in time order.
        for (const auto& e : midi)
        {
            const int status = e.bytes[0] & 0xf0;
            if (status == 0x90 || status == 0x80)
            {
                // In MIDI a note-on with velocity 0 means note-off, and CLAP needs that said by
                // the event type.
                const bool on = status == 0x90 && e.bytes[2] > 0;
                auto note =
                    noteEvent(on ? CLAP_EVENT_NOTE_ON : CLAP_EVENT_NOTE_OFF,
                              static_cast<uint32_t>(e.offset), e.bytes[1], e.bytes[2] / 127.0);
                note.channel = static_cast<int16_t>(e.bytes[0] & 0x0f);
                in.add(note);
            }
            else
            {
                clap_event_midi_t m{};
                m.header = {sizeof(m), static_cast<uint32_t>(e.offset), CLAP_CORE_EVENT_SPACE_ID,
                            CLAP_EVENT_MIDI, 0};
                m.port_index = 0;
                std::copy(std::begin(e.bytes), std::end(e.bytes), m.data);
                in.add(m);
            }
        }
        auto block = host->process(static_cast<uint32_t>(frames), in, 2, &transport);
        left = block.channels[0];
        right = block.channels[1];
        midiOut.clear();
        for (const auto& bytes : block.out.all())
        {
            // Events are stored as raw bytes that begin with the common header, whose type decides
            // which struct may be read. Types other than notes and MIDI are not passed back.
            const auto* h = reinterpret_cast<const clap_event_header_t*>(bytes.data());
            MidiEvent e;
            e.offset = static_cast<int>(h->time);
            if (h->type == CLAP_EVENT_NOTE_ON || h->type == CLAP_EVENT_NOTE_OFF)
            {
                const auto* n = reinterpret_cast<const clap_event_note_t*>(h);
                const int velocity = static_cast<int>(std::lround(n->velocity * 127.0));
                e.bytes[0] = static_cast<uint8_t>((h->type == CLAP_EVENT_NOTE_ON ? 0x90 : 0x80) |
                                                  (n->channel & 0x0f));
                e.bytes[1] = static_cast<uint8_t>(n->key & 0x7f);
                // A very soft note-on, such as 0.003, rounds to velocity 0 and would then read as
                // a note-off, so it is raised to 1.
                e.bytes[2] = static_cast<uint8_t>(
                    h->type == CLAP_EVENT_NOTE_ON ? std::max(velocity, 1) : velocity);
                midiOut.push_back(e);
            }
            else if (h->type == CLAP_EVENT_MIDI)
            {
                const auto* m = reinterpret_cast<const clap_event_midi_t*>(h);
                std::copy(m->data, m->data + 3, e.bytes);
                midiOut.push_back(e);
            }
        }
        return block.status != CLAP_PROCESS_ERROR;
    }

private:
#ifndef _WIN32
    static Display* display()
    {
        // Opened on the first call and shared by later instances. Without DISPLAY it stays null,
        // and openEditor() then returns false.
        static Display* connection =
            std::getenv("DISPLAY") != nullptr ? XOpenDisplay(nullptr) : nullptr;
        return connection;
    }
    Window parent = 0;
#endif

    // Declared before the host, so it is destroyed after it: the plug-in's code must stay loaded
    // while the host still holds the plug-in.
    ClapModule module;
    std::unique_ptr<TestHost> host;
    std::vector<ParameterInfo> infos;
    // Entry i here, in infos and in both range vectors describes the same parameter, so they must
    // grow together.
    std::vector<clap_id> ids;
    std::vector<double> minimum, maximum;
    // Filled by setParameter() and emptied by process() without a lock, so both belong on the same
    // thread.
    std::vector<clap_event_param_value_t> pendingParameters;
    const clap_plugin_gui_t* gui = nullptr;
    bool editorOpen = false;
    double sampleRate = 48000.0;
    int largest = 512;
};

} // namespace

std::unique_ptr<HostedPlugin> loadClap()
{
    auto plugin = std::make_unique<HostedClap>();
    if (!plugin->loaded())
        return nullptr;
    return plugin;
}

} // namespace voskar::validation
