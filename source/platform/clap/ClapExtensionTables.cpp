/*
 * Gives the host the plain C functions through which it drives the plug-in. The host starts with
 * the main table, asks getExtension for further tables by name, and calls back with the same
 * clap_plugin_t, from which each function that needs the plug-in object finds it again. The
 * functions hold no state: they refuse null pointers where they must dereference them, turn C
 * arguments into references and forward the call. The tables are constants shared by all
 * instances.
 */
#include "platform/clap/ClapExtensionTables.h"

#include "platform/clap/ClapPlugin.h"
#include "platform/clap/NativeWindow.h"

#include <cstring>

namespace voskar::clap
{

namespace
{

// The tables can hold only plain functions, so the object is recovered from the host's pointer on
// each call.
ClapPlugin& self(const clap_plugin_t* p)
{
    return ClapPlugin::of(p);
}

// --- clap_plugin ------------------------------------------------------------------------------

bool CLAP_ABI init(const clap_plugin_t* p)
{
    return self(p).init();
}

void CLAP_ABI destroy(const clap_plugin_t* p)
{
    self(p).destroy();
}

bool CLAP_ABI activate(const clap_plugin_t* p, double rate, uint32_t minFrames, uint32_t maxFrames)
{
    return self(p).activate(rate, minFrames, maxFrames);
}

void CLAP_ABI deactivate(const clap_plugin_t* p)
{
    self(p).deactivate();
}

bool CLAP_ABI startProcessing(const clap_plugin_t* p)
{
    return self(p).startProcessing();
}

void CLAP_ABI stopProcessing(const clap_plugin_t* p)
{
    self(p).stopProcessing();
}

void CLAP_ABI reset(const clap_plugin_t* p)
{
    self(p).reset();
}

clap_process_status CLAP_ABI process(const clap_plugin_t* p, const clap_process_t* process)
{
    return self(p).process(process);
}

// The answer does not depend on the instance: the gui table is handed out even to a plug-in
// without an editor, and its functions then report failure.
const void* CLAP_ABI getExtension(const clap_plugin_t*, const char* id)
{
    return extensionTable(id);
}

void CLAP_ABI onMainThread(const clap_plugin_t* p)
{
    self(p).onMainThread();
}

// The order is that of clap_plugin_t. Several entries share a signature, such as destroy,
// deactivate, stopProcessing and reset, so a swap would compile unnoticed. The first two, the
// descriptor and the plug-in's data, are null here and belong in an instance's own copy.
const clap_plugin_t pluginTable = {
    nullptr,         nullptr,        init,  destroy, activate,     deactivate,
    startProcessing, stopProcessing, reset, process, getExtension, onMainThread,
};

// --- params -----------------------------------------------------------------------------------

uint32_t CLAP_ABI paramsCount(const clap_plugin_t* p)
{
    const auto* map = self(p).parameterMap();
    // Without a map the host sees a plug-in with no parameters.
    return map != nullptr ? map->count() : 0;
}

// Takes a position from 0 to the count, while the value and text functions below take the
// parameter's lasting id.
bool CLAP_ABI paramsInfo(const clap_plugin_t* p, uint32_t index, clap_param_info_t* info)
{
    const auto* map = self(p).parameterMap();
    return map != nullptr && info != nullptr && map->info(index, *info);
}

bool CLAP_ABI paramsValue(const clap_plugin_t* p, clap_id id, double* value)
{
    const auto* map = self(p).parameterMap();
    if (map == nullptr || value == nullptr)
        return false;
    // The map works by position, so the id is translated first. An unknown id fails and leaves the
    // host's value untouched.
    const auto index = map->indexOf(id);
    if (!index)
        return false;
    *value = map->realValue(*index);
    return true;
}

bool CLAP_ABI paramsValueToText(const clap_plugin_t* p, clap_id id, double value, char* display,
                                uint32_t size)
{
    const auto* map = self(p).parameterMap();
    // A size of 0 has to be refused here, as size - 1 below would wrap to a huge number.
    if (map == nullptr || display == nullptr || size == 0)
        return false;
    const auto index = map->indexOf(id);
    // Infinity and NaN have no sensible text and are turned away before the map sees them.
    if (!index || !std::isfinite(value))
        return false;
    // Leaves one byte for the closing zero: a size of 64 allows 63 characters, and a size of 1
    // allows none. Very large buffers are held to CLAP_NAME_SIZE.
    const int longest = static_cast<int>(juce::jmin<uint32_t>(size - 1, CLAP_NAME_SIZE));
    copyText(map->textForReal(*index, value, longest), display, size);
    return true;
}

bool CLAP_ABI paramsTextToValue(const clap_plugin_t* p, clap_id id, const char* display,
                                double* value)
{
    const auto* map = self(p).parameterMap();
    if (map == nullptr || display == nullptr || value == nullptr)
        return false;
    const auto index = map->indexOf(id);
    if (!index)
        return false;
    const auto real = map->realForText(*index, juce::String::fromUTF8(display));
    // Text that gives no value is a failure, with the host's number left as it was.
    if (!real)
        return false;
    *value = *real;
    return true;
}

void CLAP_ABI paramsFlush(const clap_plugin_t* p, const clap_input_events_t* in,
                          const clap_output_events_t* out)
{
    // Both lists are passed on unchecked, so a null one reaches flushParameters() as it is.
    self(p).flushParameters(in, out);
}

const clap_plugin_params_t paramsTable = {paramsCount,       paramsInfo,        paramsValue,
                                          paramsValueToText, paramsTextToValue, paramsFlush};

// --- state ------------------------------------------------------------------------------------

bool CLAP_ABI stateSave(const clap_plugin_t* p, const clap_ostream_t* stream)
{
    // The stream is tested before it is dereferenced, and a missing one counts as a failed save.
    return stream != nullptr && self(p).saveState(*stream);
}

bool CLAP_ABI stateLoad(const clap_plugin_t* p, const clap_istream_t* stream)
{
    return stream != nullptr && self(p).loadState(*stream);
}

const clap_plugin_state_t stateTable = {stateSave, stateLoad};

// --- latency and tail -------------------------------------------------------------------------

uint32_t CLAP_ABI latencyGet(const clap_plugin_t* p)
{
    return self(p).latencySamples();
}

uint32_t CLAP_ABI tailGet(const clap_plugin_t* p)
{
    return self(p).tailSamples();
}

const clap_plugin_latency_t latencyTable = {latencyGet};
const clap_plugin_tail_t tailTable = {tailGet};

// --- ports ------------------------------------------------------------------------------------

uint32_t CLAP_ABI audioPortsCount(const clap_plugin_t*, bool isInput)
{
    return audioPortCount(isInput);
}

bool CLAP_ABI audioPortsGet(const clap_plugin_t* p, uint32_t index, bool isInput,
                            clap_audio_port_info_t* info)
{
    // The description depends on the instance's current output layout, so it can change after
    // portConfigsSelect().
    return info != nullptr && audioPortInfo(index, isInput, self(p).outputLayout(), *info);
}

const clap_plugin_audio_ports_t audioPortsTable = {audioPortsCount, audioPortsGet};

uint32_t CLAP_ABI portConfigsCount(const clap_plugin_t*)
{
    return portConfigCount();
}

bool CLAP_ABI portConfigsGet(const clap_plugin_t*, uint32_t index, clap_audio_ports_config_t* c)
{
    return c != nullptr && portConfigInfo(index, *c);
}

bool CLAP_ABI portConfigsSelect(const clap_plugin_t* p, clap_id id)
{
    // The id is resolved first; one that names no layout is refused without touching the plug-in.
    const auto layout = layoutForConfig(id);
    return layout && self(p).selectOutputLayout(*layout);
}

const clap_plugin_audio_ports_config_t portConfigsTable = {portConfigsCount, portConfigsGet,
                                                           portConfigsSelect};

uint32_t CLAP_ABI notePortsCount(const clap_plugin_t*, bool isInput)
{
    return notePortCount(isInput);
}

bool CLAP_ABI notePortsGet(const clap_plugin_t*, uint32_t index, bool isInput,
                           clap_note_port_info_t* info)
{
    return info != nullptr && notePortInfo(index, isInput, *info);
}

const clap_plugin_note_ports_t notePortsTable = {notePortsCount, notePortsGet};

// --- gui --------------------------------------------------------------------------------------

EditorHost* editorOf(const clap_plugin_t* p)
{
    // May be null. Each gui function that uses the editor tests for this and then returns false or
    // does nothing.
    return self(p).editor();
}

bool CLAP_ABI guiIsApiSupported(const clap_plugin_t*, const char* api, bool isFloating)
{
    // Asked of the class, not of an editor, so the host can find out before it creates one.
    return EditorHost::isApiSupported(api, isFloating);
}

bool CLAP_ABI guiPreferredApi(const clap_plugin_t*, const char** api, bool* isFloating)
{
    // Both answers are required, so neither is written unless both can be.
    if (api == nullptr || isFloating == nullptr)
        return false;
    *api = nativeWindowApi;
    *isFloating = false;
    return true;
}

bool CLAP_ABI guiCreate(const clap_plugin_t* p, const char* api, bool isFloating)
{
    auto* e = editorOf(p);
    return e != nullptr && e->create(api, isFloating);
}

void CLAP_ABI guiDestroy(const clap_plugin_t* p)
{
    if (auto* e = editorOf(p))
        e->destroy();
}

bool CLAP_ABI guiSetScale(const clap_plugin_t* p, double scale)
{
    auto* e = editorOf(p);
    return e != nullptr && e->setScale(scale);
}

bool CLAP_ABI guiGetSize(const clap_plugin_t* p, uint32_t* width, uint32_t* height)
{
    auto* e = editorOf(p);
    // The pointers are tested before the call because the editor writes its answer through
    // references.
    return e != nullptr && width != nullptr && height != nullptr && e->getSize(*width, *height);
}

bool CLAP_ABI guiCanResize(const clap_plugin_t* p)
{
    auto* e = editorOf(p);
    return e != nullptr && e->canResize();
}

bool CLAP_ABI guiResizeHints(const clap_plugin_t* p, clap_gui_resize_hints_t* hints)
{
    auto* e = editorOf(p);
    return e != nullptr && hints != nullptr && e->getResizeHints(*hints);
}

bool CLAP_ABI guiAdjustSize(const clap_plugin_t* p, uint32_t* width, uint32_t* height)
{
    auto* e = editorOf(p);
    // Width and height carry the host's wish in and the size the editor can take back out.
    return e != nullptr && width != nullptr && height != nullptr && e->adjustSize(*width, *height);
}

bool CLAP_ABI guiSetSize(const clap_plugin_t* p, uint32_t width, uint32_t height)
{
    auto* e = editorOf(p);
    return e != nullptr && e->setSize(width, height);
}

bool CLAP_ABI guiSetParent(const clap_plugin_t* p, const clap_window_t* window)
{
    auto* e = editorOf(p);
    return e != nullptr && window != nullptr && e->setParent(*window);
}

bool CLAP_ABI guiSetTransient(const clap_plugin_t*, const clap_window_t*)
{
    return false; // embedded only
}

// A title matters only to a floating window, and the editor is always embedded.
void CLAP_ABI guiSuggestTitle(const clap_plugin_t*, const char*) {}

bool CLAP_ABI guiShow(const clap_plugin_t* p)
{
    auto* e = editorOf(p);
    return e != nullptr && e->show();
}

bool CLAP_ABI guiHide(const clap_plugin_t* p)
{
    auto* e = editorOf(p);
    return e != nullptr && e->hide();
}

// Entries follow the order of clap_plugin_gui_t. guiGetSize and guiAdjustSize share a signature,
// as do guiShow and guiHide, so the compiler would not notice them swapped.
const clap_plugin_gui_t guiTable = {
    guiIsApiSupported, guiPreferredApi, guiCreate,       guiDestroy,    guiSetScale,
    guiGetSize,        guiCanResize,    guiResizeHints,  guiAdjustSize, guiSetSize,
    guiSetParent,      guiSetTransient, guiSuggestTitle, guiShow,       guiHide,
};

// --- the host's run loop ----------------------------------------------------------------------

void CLAP_ABI timerFired(const clap_plugin_t* p, clap_id timer)
{
    // Without a driver there is nobody to serve the timer, and the call is ignored.
    if (auto* d = self(p).loopDriver())
        d->onTimer(timer);
}

// The flags are dropped: the driver learns which descriptor is ready, but not whether for reading,
// writing or an error.
void CLAP_ABI descriptorReady(const clap_plugin_t* p, int fd, clap_posix_fd_flags_t)
{
    if (auto* d = self(p).loopDriver())
        d->onDescriptor(fd);
}

const clap_plugin_timer_support_t timerTable = {timerFired};
const clap_plugin_posix_fd_support_t descriptorTable = {descriptorReady};

// The table pointer is untyped because every extension has its own struct; the host casts it back
// by the id.
struct Extension
{
    const char* id;
    const void* table;
};

// A new extension is offered only once it has a row here. Nothing checks that an id and its table
// belong together, and a wrong pair would make the host call through the wrong struct.
const Extension extensions[] = {
    {CLAP_EXT_PARAMS, &paramsTable},          {CLAP_EXT_STATE, &stateTable},
    {CLAP_EXT_LATENCY, &latencyTable},        {CLAP_EXT_TAIL, &tailTable},
    {CLAP_EXT_AUDIO_PORTS, &audioPortsTable}, {CLAP_EXT_AUDIO_PORTS_CONFIG, &portConfigsTable},
    {CLAP_EXT_NOTE_PORTS, &notePortsTable},   {CLAP_EXT_GUI, &guiTable},
    {CLAP_EXT_TIMER_SUPPORT, &timerTable},    {CLAP_EXT_POSIX_FD_SUPPORT, &descriptorTable},
};

} // namespace

// Returned as a constant, so a caller that has to set the descriptor or data must copy it.
const clap_plugin_t& pluginFunctions()
{
    return pluginTable;
}

const void* extensionTable(const char* id)
{
    if (id == nullptr)
        return nullptr;
    // Compares the text, not the pointers, since the host passes its own copy of the name.
    for (const auto& e : extensions)
        if (std::strcmp(e.id, id) == 0)
            return e.table;
    // Null tells the host that the extension is not supported.
    return nullptr;
}

} // namespace voskar::clap
