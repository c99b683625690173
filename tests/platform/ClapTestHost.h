#pragma once

// A small CLAP host for tests: loads a CLAP module with dlopen, creates instances, runs their
// audio on an audio thread of its own and their main-thread work (timers, file descriptors,
// callbacks) on the thread that owns it, and records what the plug-in asks of it.

#include "platform/clap/ClapApi.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace voskar::test
{

// A CLAP shared library, loaded and initialised for as long as the object lives.
class ClapModule
{
public:
    explicit ClapModule(const std::string& path);
    ~ClapModule();

    bool isLoaded() const noexcept { return factory != nullptr; }
    const std::string& error() const noexcept { return problem; }

    void* library = nullptr;
    const clap_plugin_entry_t* entry = nullptr;
    const clap_plugin_factory_t* factory = nullptr;

private:
    std::string problem;
};

// Runs functions one at a time on a thread of its own, waiting for each.
class AudioThread
{
public:
    AudioThread();
    ~AudioThread();

    void run(const std::function<void()>& fn);
    std::thread::id id() const noexcept { return thread.get_id(); }

private:
    std::mutex mutex;
    std::condition_variable wake;
    const std::function<void()>* job = nullptr;
    bool done = false, stopping = false;
    std::thread thread;
};

// Input events in the layout CLAP hands them over: copies of event structs, in time order as
// added.
class EventList
{
public:
    EventList();
    EventList(const EventList&) = delete;
    EventList& operator=(const EventList&) = delete;
    template<typename Event>
    void add(const Event& event)
    {
        std::vector<uint8_t> bytes(sizeof(Event));
        std::memcpy(bytes.data(), &event, sizeof(Event));
        events.push_back(std::move(bytes));
    }
    const clap_input_events_t* list() const noexcept { return &input; }

private:
    std::vector<std::vector<uint8_t>> events;
    clap_input_events_t input{};
};

// Output events the plug-in pushed.
class EventSink
{
public:
    EventSink();
    EventSink(const EventSink& other);
    EventSink& operator=(const EventSink&) = delete;
    const clap_output_events_t* list() const noexcept { return &output; }
    const std::vector<std::vector<uint8_t>>& all() const noexcept { return events; }
    template<typename Event>
    std::vector<Event> ofType(uint16_t type) const
    {
        std::vector<Event> found;
        for (const auto& e : events)
        {
            const auto* h = reinterpret_cast<const clap_event_header_t*>(e.data());
            if (h->type == type && e.size() >= sizeof(Event))
            {
                Event copy;
                std::memcpy(&copy, e.data(), sizeof(Event));
                found.push_back(copy);
            }
        }
        return found;
    }
    void clear() { events.clear(); }

private:
    std::vector<std::vector<uint8_t>> events;
    clap_output_events_t output{};
};

clap_event_note_t noteEvent(uint16_t type, uint32_t time, int key, double velocity);
clap_event_param_value_t parameterEvent(uint32_t time, clap_id id, double value);

// What a host offers to run the plug-in's main-thread work.
struct HostOffers
{
    bool descriptors = true;
    bool timers = true;
    const char* name = "descriptors and timers";
};

class TestHost
{
public:
    TestHost(const clap_plugin_factory_t& factory, HostOffers offers = {});
    ~TestHost();

    // create_plugin and init; false when either fails.
    bool create(const char* id);
    void destroy();
    const clap_plugin_t* plugin() const noexcept { return instance; }

    template<typename Extension>
    const Extension* extension(const char* id) const
    {
        return instance != nullptr
                   ? static_cast<const Extension*>(instance->get_extension(instance, id))
                   : nullptr;
    }

    bool activate(double sampleRate, uint32_t maxFrames = 512);
    void deactivate();
    bool isActive() const noexcept { return active; }

    // start_processing, process, stop_processing on the audio thread.
    struct Block
    {
        std::vector<std::vector<float>> channels;
        EventSink out;
        clap_process_status status = CLAP_PROCESS_ERROR;
    };
    Block process(uint32_t frames, const EventList& in = {}, uint32_t channels = 2,
                  const clap_event_transport_t* transport = nullptr);
    // reset on the audio thread.
    void resetAudio();
    // params->flush on the main thread (inactive) or the audio thread (active).
    EventSink flush(const EventList& in);

    // Serves timers, file descriptors and callback requests for the given time.
    void runMainLoop(std::chrono::milliseconds duration);

    // The params extension, main thread.
    std::vector<clap_param_info_t> parameters() const;
    double parameterValue(clap_id id) const; // NaN when refused
    std::optional<std::string> valueToText(clap_id id, double value) const;
    std::optional<double> textToValue(clap_id id, const char* text) const;

    // The state extension through streams that move at most bytesPerCall bytes per call, as
    // CLAP allows; none or false when the plug-in refused.
    std::optional<std::vector<uint8_t>> saveState(size_t bytesPerCall = 1 << 20) const;
    bool loadState(const std::vector<uint8_t>& bytes, size_t bytesPerCall = 1 << 20) const;

    // What the plug-in asked for.
    std::atomic<int> restartRequests{0};
    std::atomic<int> callbackRequests{0};
    std::atomic<int> flushRequests{0};
    std::atomic<int> latencyChanges{0};
    std::atomic<int> tailChanges{0};
    std::atomic<int> valueRescans{0};
    // Main-thread-only calls made on another thread.
    std::atomic<int> threadViolations{0};

    std::thread::id mainThread() const noexcept { return main; }
    size_t timerCount() const noexcept { return timers.size(); }

    // Called with 1 just before and 0 just after each process call, on the audio thread.
    void (*aroundProcess)(int entering) = nullptr;

private:
    static const void* CLAP_ABI getExtension(const clap_host_t*, const char* id);
    static void CLAP_ABI requestRestart(const clap_host_t*);
    static void CLAP_ABI requestProcess(const clap_host_t*);
    static void CLAP_ABI requestCallback(const clap_host_t*);
    static TestHost& of(const clap_host_t* host);
    void checkMainThread();

    static bool CLAP_ABI registerTimer(const clap_host_t*, uint32_t period, clap_id* id);
    static bool CLAP_ABI unregisterTimer(const clap_host_t*, clap_id id);
    static bool CLAP_ABI registerFd(const clap_host_t*, int fd, clap_posix_fd_flags_t flags);
    static bool CLAP_ABI modifyFd(const clap_host_t*, int fd, clap_posix_fd_flags_t flags);
    static bool CLAP_ABI unregisterFd(const clap_host_t*, int fd);
    static bool CLAP_ABI isMainThread(const clap_host_t*);
    static bool CLAP_ABI isAudioThread(const clap_host_t*);
    static void CLAP_ABI paramsRescan(const clap_host_t*, clap_param_rescan_flags flags);
    static void CLAP_ABI paramsClear(const clap_host_t*, clap_id, clap_param_clear_flags);
    static void CLAP_ABI paramsRequestFlush(const clap_host_t*);
    static void CLAP_ABI latencyChanged(const clap_host_t*);
    static void CLAP_ABI tailChanged(const clap_host_t*);

    const clap_plugin_factory_t& factory;
    const HostOffers offers;
    clap_host_t host{};
    const std::thread::id main;
    AudioThread audio;
    const clap_plugin_t* instance = nullptr;
    bool active = false;

    struct Timer
    {
        std::chrono::milliseconds period;
        std::chrono::steady_clock::time_point due;
    };
    std::map<clap_id, Timer> timers;
    clap_id nextTimer = 1;
    std::map<int, clap_posix_fd_flags_t> descriptors;
    std::atomic<bool> callbackWanted{false};
};

inline constexpr const char* pluginId = "com.keldoranvistrum.voskar";

// Loads the built VOSKAR.clap for each test and unloads it afterwards.
class LoadedClapModule : public ::testing::Test
{
protected:
    void SetUp() override
    {
        module = std::make_unique<ClapModule>(VOSKAR_CLAP_FILE);
        ASSERT_TRUE(module->isLoaded()) << VOSKAR_CLAP_FILE << ": " << module->error();
    }
    void TearDown() override { module.reset(); }

    std::unique_ptr<TestHost> newInstance(HostOffers offers = {})
    {
        auto host = std::make_unique<TestHost>(*module->factory, offers);
        EXPECT_TRUE(host->create(pluginId));
        return host;
    }

    std::unique_ptr<ClapModule> module;
};

} // namespace voskar::test
