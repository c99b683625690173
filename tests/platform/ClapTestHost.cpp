/*
 * Loads a CLAP module and plays the host for its plug-ins. ClapModule opens the library and finds
 * the factory, from which TestHost creates an instance. TestHost sends audio calls to one lasting
 * AudioThread and waits for each, while timers, descriptors and callbacks are served only while
 * runMainLoop runs on the owner's thread. EventList and EventSink carry events in and out as raw
 * bytes. Calls from the plug-in come back through static functions that find their TestHost in
 * host_data and count requests and calls from the wrong thread. An instance must be gone before
 * its module is unloaded.
 */
#include "ClapTestHost.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#include <poll.h>
#endif

#include <algorithm>
#include <cmath>

namespace voskar::test
{

// --- module -----------------------------------------------------------------------------------

namespace
{

#ifdef _WIN32
// The three library functions have the same signatures on both platforms, with the handle as a
// void pointer, so ClapModule needs no platform code. On failure the result is null and problem
// holds the reason.
void* openLibrary(const std::string& path, std::string& problem)
{
    auto* library = LoadLibraryA(path.c_str());
    if (library == nullptr)
        problem = "LoadLibrary failed: " + std::to_string(GetLastError());
    return reinterpret_cast<void*>(library);
}
void* librarySymbol(void* library, const char* name)
{
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}
void closeLibrary(void* library)
{
    FreeLibrary(static_cast<HMODULE>(library));
}
#else
void* openLibrary(const std::string& path, std::string& problem)
{
    // RTLD_NOW resolves all functions at once, so a missing symbol fails here with a message and
    // not in the middle of a test. RTLD_LOCAL keeps the module's symbols from being used by
    // libraries loaded later.
    auto* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
    {
        const char* reason = dlerror();
        // dlerror may return null, and a std::string must not be built from a null pointer.
        problem = reason != nullptr ? reason : "dlopen failed";
    }
    return library;
}
void* librarySymbol(void* library, const char* name)
{
    return dlsym(library, name);
}
void closeLibrary(void* library)
{
    dlclose(library);
}
#endif

} // namespace

// Goes step by step and stops at the first failure, leaving the reason in problem. Only a complete
// run sets factory, which is what isLoaded() looks at.
ClapModule::ClapModule(const std::string& path)
{
    library = openLibrary(path, problem);
    if (library == nullptr)
        return;
    entry = static_cast<const clap_plugin_entry_t*>(librarySymbol(library, "clap_entry"));
    if (entry == nullptr)
    {
        problem = "no clap_entry";
        return;
    }
    if (!entry->init(path.c_str()))
    {
        problem = "clap_entry.init failed";
        // Cleared so that the destructor does not call deinit after a failed init. The library
        // stays set and is still closed.
        entry = nullptr;
        return;
    }
    factory = static_cast<const clap_plugin_factory_t*>(entry->get_factory(CLAP_PLUGIN_FACTORY_ID));
    if (factory == nullptr)
        problem = "no plug-in factory";
}

ClapModule::~ClapModule()
{
    // deinit is code inside the library, so it must run before the library is closed. It also runs
    // when only the factory was missing, because init had succeeded by then.
    if (entry != nullptr)
        entry->deinit();
    if (library != nullptr)
        closeLibrary(library);
}

// --- audio thread -----------------------------------------------------------------------------

AudioThread::AudioThread()
    : thread(
          [this]
          {
              // The worker holds the mutex except while waiting, so it also holds it while a job
              // runs. A job must therefore not call run() on the same object: it would wait for
              // itself.
              std::unique_lock<std::mutex> lock(mutex);
              for (;;)
              {
                  // The condition covers wake-ups without cause and the notifications meant for
                  // run(), which uses the same condition variable.
                  wake.wait(lock, [this] { return stopping || job != nullptr; });
                  // Being awake without a job means stopping is set. A job that is already there
                  // is finished first.
                  if (job == nullptr)
                      return;
                  (*job)();
                  job = nullptr;
                  // Set under the lock together with clearing job, so the caller in run() sees
                  // both or neither.
                  done = true;
                  wake.notify_all();
              }
          })
{
}

AudioThread::~AudioThread()
{
    {
        const std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    // The thread must be joined before the members it uses are destroyed, and destroying a thread
    // that is still joinable would end the program.
    wake.notify_all();
    thread.join();
}

void AudioThread::run(const std::function<void()>& fn)
{
    std::unique_lock<std::mutex> lock(mutex);
    // Only the address is kept. That works because run() does not return before the job is done,
    // so the caller's function outlives its use.
    job = &fn;
    done = false;
    wake.notify_all();
    wake.wait(lock, [this] { return done; });
}

// --- events -----------------------------------------------------------------------------------

EventList::EventList()
{
    // The callbacks reach the events through this pointer, which is why the list cannot be copied:
    // a copy would still point at the first object.
    input.ctx = this;
    input.size = [](const clap_input_events_t* list) -> uint32_t
    { return static_cast<uint32_t>(static_cast<const EventList*>(list->ctx)->events.size()); };
    input.get = [](const clap_input_events_t* list, uint32_t index) -> const clap_event_header_t*
    {
        const auto& stored = static_cast<const EventList*>(list->ctx)->events;
        // An index past the end gives null, so reading an empty list at 0 is harmless too.
        return index < stored.size()
                   ? reinterpret_cast<const clap_event_header_t*>(stored[index].data())
                   : nullptr;
    };
}

EventSink::EventSink()
{
    output.ctx = this;
    output.try_push = [](const clap_output_events_t* list, const clap_event_header_t* event)
    {
        auto* sink = static_cast<EventSink*>(list->ctx);
        const auto* bytes = reinterpret_cast<const uint8_t*>(event);
        // Copies the number of bytes named in the header, not just the header, so the whole event
        // is kept whatever its type. The plug-in may reuse its own struct after the call.
        sink->events.emplace_back(bytes, bytes + event->size);
        return true;
    };
}

// Delegates to the default constructor so that ctx points at the new object, then copies only the
// events. Copying output as well would make later pushes land in the other sink. Returning a sink
// or a Block by value depends on this.
EventSink::EventSink(const EventSink& other)
    : EventSink()
{
    events = other.events;
}

clap_event_note_t noteEvent(uint16_t type, uint32_t time, int key, double velocity)
{
    clap_event_note_t e{};
    // The order is size, time, space, type and flags. Size must be that of the full struct,
    // because readers use it to know how much belongs to the event.
    e.header = {sizeof(e), time, CLAP_CORE_EVENT_SPACE_ID, type, 0};
    // -1 means that no note id is given, so the note is known by its port, channel and key.
    e.note_id = -1;
    e.port_index = 0;
    e.channel = 0;
    e.key = static_cast<int16_t>(key);
    e.velocity = velocity;
    return e;
}

clap_event_param_value_t parameterEvent(uint32_t time, clap_id id, double value)
{
    clap_event_param_value_t e{};
    e.header = {sizeof(e), time, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_PARAM_VALUE, 0};
    e.param_id = id;
    // With -1 for note, port, channel and key, the value applies to the whole parameter and not to
    // a single note.
    e.note_id = -1;
    e.port_index = -1;
    e.channel = -1;
    e.key = -1;
    e.value = value;
    return e;
}

// --- host -------------------------------------------------------------------------------------

TestHost::TestHost(const clap_plugin_factory_t& f, HostOffers o)
    : factory(f)
    , offers(o)
    , main(std::this_thread::get_id())
{
    host.clap_version = CLAP_VERSION;
    host.host_data = this;
    host.name = "VOSKAR test host";
    host.vendor = "KELDORANVISTRUM";
    host.url = "";
    host.version = "1";
    host.get_extension = getExtension;
    host.request_restart = requestRestart;
    host.request_process = requestProcess;
    host.request_callback = requestCallback;
}

TestHost::~TestHost()
{
    // Runs while all members still exist, so the plug-in can unregister timers and descriptors on
    // its way out.
    destroy();
}

TestHost& TestHost::of(const clap_host_t* h)
{
    return *static_cast<TestHost*>(h->host_data);
}

// Counts and carries on. The caller is the plug-in, so a test looks at the total afterwards.
void TestHost::checkMainThread()
{
    if (std::this_thread::get_id() != main)
        ++threadViolations;
}

bool TestHost::create(const char* id)
{
    instance = factory.create_plugin(&factory, &host, id);
    if (instance == nullptr)
        return false;
    if (!instance->init(instance))
    {
        // A plug-in whose init failed must still be destroyed by the host. With instance back at
        // null, later calls such as destroy() do nothing.
        instance->destroy(instance);
        instance = nullptr;
        return false;
    }
    return true;
}

void TestHost::destroy()
{
    if (instance == nullptr)
        return;
    // CLAP requires an instance to be inactive when it is destroyed. The early return above makes
    // a second destroy() harmless, including the one from the destructor.
    deactivate();
    instance->destroy(instance);
    instance = nullptr;
    // Cleared only after the plug-in is gone, so its own unregister calls during destruction still
    // find their entries. Whatever it left behind is dropped.
    timers.clear();
    descriptors.clear();
}

bool TestHost::activate(double sampleRate, uint32_t maxFrames)
{
    if (instance == nullptr || active)
        return false;
    // The smallest block size is 1, so process() may be called with anything from 1 to maxFrames
    // frames. A refusal leaves active false and deactivate() has nothing to undo.
    active = instance->activate(instance, sampleRate, 1, maxFrames);
    return active;
}

void TestHost::deactivate()
{
    if (!active)
        return;
    instance->deactivate(instance);
    active = false;
}

TestHost::Block TestHost::process(uint32_t frames, const EventList& in, uint32_t channels,
                                  const clap_event_transport_t* transport)
{
    Block block;
    // Samples the plug-in does not write keep this value, which a test can tell from silence.
    block.channels.assign(channels, std::vector<float>(frames, 1234.0f)); // poison
    std::vector<float*> pointers;
    for (auto& c : block.channels)
        pointers.push_back(c.data());

    clap_audio_buffer_t output{};
    output.data32 = pointers.data();
    output.channel_count = channels;

    clap_process_t process{};
    // -1 tells the plug-in that there is no steady clock.
    process.steady_time = -1;
    process.frames_count = frames;
    process.transport = transport;
    process.audio_outputs = &output;
    process.audio_outputs_count = 1;
    process.in_events = in.list();
    process.out_events = block.out.list();

    // All three calls are one job, so they share a thread and nothing comes between them.
    // Capturing locals by reference is fine because run() waits for the end.
    audio.run(
        [&]
        {
            // On refusal the block keeps its initial status, CLAP_PROCESS_ERROR, and the filled
            // channels.
            if (!instance->start_processing(instance))
                return;
            // The hook encloses process alone, so whatever start and stop do is not measured.
            if (aroundProcess != nullptr)
                aroundProcess(1);
            block.status = instance->process(instance, &process);
            if (aroundProcess != nullptr)
                aroundProcess(0);
            instance->stop_processing(instance);
        });
    return block;
}

void TestHost::resetAudio()
{
    audio.run([&] { instance->reset(instance); });
}

EventSink TestHost::flush(const EventList& in)
{
    EventSink out;
    const auto* params = extension<clap_plugin_params_t>(CLAP_EXT_PARAMS);
    if (params == nullptr)
        return out;
    // CLAP ties flush to the audio thread while the plug-in is active and to the main thread
    // otherwise.
    if (active)
        audio.run([&] { params->flush(instance, in.list(), out.list()); });
    else
        params->flush(instance, in.list(), out.list());
    return out;
}

// Each pass waits briefly, serves ready descriptors, then due timers, then a requested callback.
// It must run on the thread that created the host, because the plug-in expects all of these on the
// main thread.
void TestHost::runMainLoop(std::chrono::milliseconds duration)
{
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + duration;
    const auto* fdSupport = extension<clap_plugin_posix_fd_support_t>(CLAP_EXT_POSIX_FD_SUPPORT);
    const auto* timerSupport = extension<clap_plugin_timer_support_t>(CLAP_EXT_TIMER_SUPPORT);

    while (instance != nullptr && Clock::now() < end)
    {
        auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        // A callback request only sets a flag and does not end the wait, so the wait is kept to 5
        // ms at most. A timer due in 2 ms shortens it to 2, and one that is overdue makes it 0.
        wait = std::min(wait, std::chrono::milliseconds(5));
        for (const auto& [id, t] : timers)
            wait = std::min(wait, std::chrono::duration_cast<std::chrono::milliseconds>(
                                      std::max(t.due - Clock::now(), Clock::duration::zero())));

#ifdef _WIN32
        // A Windows host's main thread runs the window-message loop, which is all the
        // framework inside the plug-in needs; plug-ins take no descriptors there.
        (void)fdSupport;
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        std::this_thread::sleep_for(wait);
#else
        // Built anew in every pass, since the plug-in may add, change or remove descriptors in any
        // callback.
        std::vector<pollfd> polled;
        for (const auto& [fd, flags] : descriptors)
        {
            short events = 0;
            if ((flags & CLAP_POSIX_FD_READ) != 0)
                events |= POLLIN;
            if ((flags & CLAP_POSIX_FD_WRITE) != 0)
                events |= POLLOUT;
            polled.push_back({fd, events, 0});
        }
        if (polled.empty())
            std::this_thread::sleep_for(wait);
        else
            poll(polled.data(), polled.size(), static_cast<int>(wait.count()));

        for (const auto& p : polled)
        {
            // An earlier on_fd in this same loop may have unregistered the descriptor, and the
            // plug-in must not hear about it again.
            if (p.revents == 0 || fdSupport == nullptr || descriptors.count(p.fd) == 0)
                continue;
            clap_posix_fd_flags_t flags = 0;
            if ((p.revents & POLLIN) != 0)
                flags |= CLAP_POSIX_FD_READ;
            if ((p.revents & POLLOUT) != 0)
                flags |= CLAP_POSIX_FD_WRITE;
            // poll reports these conditions even though they were not asked for, so they are
            // passed on as errors whatever the plug-in registered.
            if ((p.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0)
                flags |= CLAP_POSIX_FD_ERROR;
            fdSupport->on_fd(instance, p.fd, flags);
            // The callback can lead to the instance being destroyed, after which nothing more may
            // be called on it.
            if (instance == nullptr)
                return;
        }

#endif

        const auto now = Clock::now();
        // Due timers are gathered first and called afterwards, because on_timer may register or
        // unregister timers and so change the map during the loop.
        std::vector<clap_id> due;
        for (auto& [id, t] : timers)
            if (t.due <= now)
            {
                due.push_back(id);
                // Counts from now and not from the missed time, so a late timer does not catch up:
                // with a period of 10 ms, due at 100 and served at 104, it is next due at 114.
                t.due = now + t.period;
            }
        for (const auto id : due)
            if (timerSupport != nullptr && timers.count(id) != 0)
                timerSupport->on_timer(instance, id);

        // The flag is cleared before the call, so a request made inside on_main_thread is kept for
        // the next pass. Several requests before one pass lead to a single call.
        if (callbackWanted.exchange(false))
            instance->on_main_thread(instance);
    }
}

// --- parameters and state --------------------------------------------------------------------

std::vector<clap_param_info_t> TestHost::parameters() const
{
    std::vector<clap_param_info_t> infos;
    const auto* params = extension<clap_plugin_params_t>(CLAP_EXT_PARAMS);
    if (params == nullptr)
        return infos;
    for (uint32_t i = 0; i < params->count(instance); ++i)
    {
        clap_param_info_t info{};
        // An index the plug-in refuses is left out, so the result can be shorter than its count.
        if (params->get_info(instance, i, &info))
            infos.push_back(info);
    }
    return infos;
}

double TestHost::parameterValue(clap_id id) const
{
    double v = std::nan("");
    const auto* params = extension<clap_plugin_params_t>(CLAP_EXT_PARAMS);
    // Returns a fresh NaN on refusal, whatever the plug-in may have written to v before it said
    // no.
    if (params == nullptr || !params->get_value(instance, id, &v))
        return std::nan("");
    return v;
}

std::optional<std::string> TestHost::valueToText(clap_id id, double value) const
{
    char buffer[CLAP_NAME_SIZE];
    // Filled with a letter so that a missing terminator can be seen. A buffer of zeros would end
    // the text by chance.
    std::memset(buffer, 'z', sizeof(buffer));
    const auto* params = extension<clap_plugin_params_t>(CLAP_EXT_PARAMS);
    if (params == nullptr || !params->value_to_text(instance, id, value, buffer, sizeof(buffer)))
        return std::nullopt;
    // Checked before the string is built, which would otherwise read past the buffer. The result
    // is a text and not nullopt, so a test can tell this case from a refusal.
    if (std::memchr(buffer, 0, sizeof(buffer)) == nullptr)
        return "(not terminated)";
    return std::string(buffer);
}

std::optional<double> TestHost::textToValue(clap_id id, const char* text) const
{
    double v = std::nan("");
    const auto* params = extension<clap_plugin_params_t>(CLAP_EXT_PARAMS);
    if (params == nullptr || !params->text_to_value(instance, id, text, &v))
        return std::nullopt;
    return v;
}

namespace
{

// Takes at most perCall bytes and returns how many it took. With perCall 4, ten bytes need calls
// that take 4, 4 and 2, so a plug-in that ignores the return value loses data. The stream points
// back at its own object, which must not be moved.
struct OutputStream
{
    std::vector<uint8_t> bytes;
    size_t perCall;
    clap_ostream_t stream{this, [](const clap_ostream_t* s, const void* data, uint64_t size)
                          {
                              auto& self = *static_cast<OutputStream*>(s->ctx);
                              const auto n = std::min<uint64_t>(size, self.perCall);
                              const auto* b = static_cast<const uint8_t*>(data);
                              self.bytes.insert(self.bytes.end(), b, b + n);
                              return static_cast<int64_t>(n);
                          }};
};

// The reading side, with the same limit: ten bytes at 4 per call give 4, 4, 2 and then 0, which
// marks the end. It only refers to the bytes, so they must outlive it.
struct InputStream
{
    const std::vector<uint8_t>& bytes;
    size_t perCall;
    size_t position = 0;
    clap_istream_t stream{
        this, [](const clap_istream_t* s, void* data, uint64_t size)
        {
            auto& self = *static_cast<InputStream*>(s->ctx);
            const auto n =
                std::min<uint64_t>({size, self.perCall, self.bytes.size() - self.position});
            // An empty vector may have a null data pointer, which memcpy must not be given even
            // for zero bytes.
            if (n > 0)
                std::memcpy(data, self.bytes.data() + self.position, n);
            self.position += n;
            return static_cast<int64_t>(n);
        }};
};

} // namespace

std::optional<std::vector<uint8_t>> TestHost::saveState(size_t bytesPerCall) const
{
    const auto* state = extension<clap_plugin_state_t>(CLAP_EXT_STATE);
    OutputStream out{{}, bytesPerCall};
    // A failed save gives nullopt, even if some bytes were already written.
    if (state == nullptr || !state->save(instance, &out.stream))
        return std::nullopt;
    return out.bytes;
}

bool TestHost::loadState(const std::vector<uint8_t>& bytes, size_t bytesPerCall) const
{
    const auto* state = extension<clap_plugin_state_t>(CLAP_EXT_STATE);
    InputStream in{bytes, bytesPerCall};
    return state != nullptr && state->load(instance, &in.stream);
}

// --- what the host offers ---------------------------------------------------------------------

const void* CLAP_ABI TestHost::getExtension(const clap_host_t* h, const char* id)
{
    auto& self = of(h);
    // The tables are static because the plug-in may keep the pointers. They are the same for all
    // hosts, and what differs is decided by offers below.
    static const clap_host_timer_support_t timerSupport = {registerTimer, unregisterTimer};
    static const clap_host_posix_fd_support_t fdSupport = {registerFd, modifyFd, unregisterFd};
    static const clap_host_thread_check_t threadCheck = {isMainThread, isAudioThread};
    static const clap_host_params_t params = {paramsRescan, paramsClear, paramsRequestFlush};
    static const clap_host_latency_t latency = {latencyChanged};
    static const clap_host_tail_t tail = {tailChanged};

    // Timers and descriptors can be withheld to see how a plug-in manages without them. The other
    // extensions are always there.
    if (std::strcmp(id, CLAP_EXT_TIMER_SUPPORT) == 0)
        return self.offers.timers ? &timerSupport : nullptr;
    if (std::strcmp(id, CLAP_EXT_POSIX_FD_SUPPORT) == 0)
        return self.offers.descriptors ? &fdSupport : nullptr;
    if (std::strcmp(id, CLAP_EXT_THREAD_CHECK) == 0)
        return &threadCheck;
    if (std::strcmp(id, CLAP_EXT_PARAMS) == 0)
        return &params;
    if (std::strcmp(id, CLAP_EXT_LATENCY) == 0)
        return &latency;
    if (std::strcmp(id, CLAP_EXT_TAIL) == 0)
        return &tail;
    return nullptr;
}

void CLAP_ABI TestHost::requestRestart(const clap_host_t* h)
{
    ++of(h).restartRequests;
}

void CLAP_ABI TestHost::requestProcess(const clap_host_t*) {}

void CLAP_ABI TestHost::requestCallback(const clap_host_t* h)
{
    // The counter is for tests and only grows, while the flag is what runMainLoop consumes.
    ++of(h).callbackRequests;
    of(h).callbackWanted = true;
}

bool CLAP_ABI TestHost::registerTimer(const clap_host_t* h, uint32_t period, clap_id* id)
{
    auto& self = of(h);
    self.checkMainThread();
    *id = self.nextTimer++;
    // A period of 0 becomes 1 ms, as the timer would otherwise be due in every pass and the loop
    // would never wait. The first call comes one full period after registration.
    const auto ms = std::chrono::milliseconds(std::max<uint32_t>(period, 1));
    self.timers[*id] = {ms, std::chrono::steady_clock::now() + ms};
    return true;
}

bool CLAP_ABI TestHost::unregisterTimer(const clap_host_t* h, clap_id id)
{
    auto& self = of(h);
    self.checkMainThread();
    // False for an id that is unknown or was already removed. Ids count up from 1 and are not
    // handed out again.
    return self.timers.erase(id) == 1;
}

bool CLAP_ABI TestHost::registerFd(const clap_host_t* h, int fd, clap_posix_fd_flags_t flags)
{
    auto& self = of(h);
    self.checkMainThread();
    // Registering a descriptor twice returns false and keeps the first flags; changing them is the
    // job of modifyFd.
    return self.descriptors.emplace(fd, flags).second;
}

bool CLAP_ABI TestHost::modifyFd(const clap_host_t* h, int fd, clap_posix_fd_flags_t flags)
{
    auto& self = of(h);
    self.checkMainThread();
    auto it = self.descriptors.find(fd);
    if (it == self.descriptors.end())
        return false;
    it->second = flags;
    return true;
}

bool CLAP_ABI TestHost::unregisterFd(const clap_host_t* h, int fd)
{
    auto& self = of(h);
    self.checkMainThread();
    return self.descriptors.erase(fd) == 1;
}

bool CLAP_ABI TestHost::isMainThread(const clap_host_t* h)
{
    return std::this_thread::get_id() == of(h).main;
}

bool CLAP_ABI TestHost::isAudioThread(const clap_host_t* h)
{
    // The audio thread lives as long as the host, so its id stays the same across blocks.
    return std::this_thread::get_id() == of(h).audio.id();
}

void CLAP_ABI TestHost::paramsRescan(const clap_host_t* h, clap_param_rescan_flags flags)
{
    auto& self = of(h);
    self.checkMainThread();
    if ((flags & CLAP_PARAM_RESCAN_VALUES) != 0)
        ++self.valueRescans;
}

void CLAP_ABI TestHost::paramsClear(const clap_host_t* h, clap_id, clap_param_clear_flags)
{
    of(h).checkMainThread();
}

void CLAP_ABI TestHost::paramsRequestFlush(const clap_host_t* h)
{
    // Only counted. No flush follows by itself, so a test calls flush() or process() to collect
    // the changes. There is no main-thread check, as this request is not tied to that thread.
    ++of(h).flushRequests;
}

void CLAP_ABI TestHost::latencyChanged(const clap_host_t* h)
{
    auto& self = of(h);
    self.checkMainThread();
    ++self.latencyChanges;
}

void CLAP_ABI TestHost::tailChanged(const clap_host_t* h)
{
    auto& self = of(h);
    // The tail is the reverse of latency: CLAP allows this call only on the audio thread, so a
    // call from the main thread is the violation here.
    if (!isAudioThread(h))
        ++self.threadViolations;
    ++self.tailChanges;
}

} // namespace voskar::test
