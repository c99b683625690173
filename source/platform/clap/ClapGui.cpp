/*
 * Puts the processor's editor into a window the host owns and translates between the host's
 * physical pixels and the editor's logical ones. create has to succeed first; until then the size,
 * parent and visibility calls return false. setParent then attaches the editor to the host's
 * window, show and hide switch its visibility, and destroy undoes it all. Sizes from the host pass
 * through toEditorSize, sizes to the host through physical. resizingForHost tells a resize the
 * host ordered from one the editor made itself, so that the first is not sent back as a request.
 */
#include "platform/clap/ClapGui.h"

#include "platform/clap/NativeWindow.h"

#include <cstring>
#include <numeric>

namespace voskar::clap
{

namespace
{

// Rounds to the nearest pixel and keeps at least 1, so a tiny or empty editor is not reported with
// a zero side: 333 at scale 1.25 is 416.25, which gives 416.
uint32_t physical(int logical, double scale)
{
    return static_cast<uint32_t>(juce::jmax(1, juce::roundToInt(logical * scale)));
}

} // namespace

EditorHost::EditorHost(juce::AudioProcessor& p, const clap_host_t* h)
    : processor(p)
    , host(h)
    , hostGui(hostExtension<clap_host_gui_t>(h, CLAP_EXT_GUI))
{
}

EditorHost::~EditorHost()
{
    destroy();
}

bool EditorHost::isApiSupported(const char* api, bool isFloating) noexcept
{
    return api != nullptr && !isFloating && std::strcmp(api, nativeWindowApi) == 0;
}

bool EditorHost::create(const char* api, bool isFloating)
{
    // A second create without a destroy between them fails and leaves the existing editor alone.
    if (editor != nullptr || !isApiSupported(api, isFloating) || !processor.hasEditor())
        return false;

    editor.reset(processor.createEditorIfNeeded());
    if (editor == nullptr)
        return false;
    editor->setOpaque(true);
    // From here on, a size change the editor makes itself reaches the host through
    // componentMovedOrResized.
    editor->addComponentListener(this);
    return true;
}

void EditorHost::destroy()
{
    // Lets the destructor run after an explicit destroy, or without any create.
    if (editor == nullptr)
        return;
    // The listener goes first, so nothing that happens to the editor during the teardown turns
    // into a resize request to the host.
    editor->removeComponentListener(this);
    if (editor->isOnDesktop())
        editor->removeFromDesktop();
    // The processor forgets its editor before the editor goes.
    processor.editorBeingDeleted(editor.get());
    editor.reset();
}

bool EditorHost::setScale(double)
{
    // The framework reads the display's scale on Linux itself; CLAP lets the plug-in ignore
    // the host's by returning false.
    return false;
}

double EditorHost::physicalScale() const
{
    // The editor has a peer once setParent has put it on the desktop. Before that the primary
    // display's scale stands in, so the physical size can differ before and after embedding when
    // the two scales differ.
    if (editor != nullptr)
        if (auto* peer = editor->getPeer())
            return peer->getPlatformScaleFactor();
    if (const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        return display->scale;
    return 1.0;
}

bool EditorHost::getSize(uint32_t& width, uint32_t& height) const
{
    if (editor == nullptr)
        return false;
    width = physical(editor->getWidth(), physicalScale());
    height = physical(editor->getHeight(), physicalScale());
    return true;
}

bool EditorHost::canResize() const
{
    return editor != nullptr && editor->isResizable();
}

bool EditorHost::getResizeHints(clap_gui_resize_hints_t& hints) const
{
    if (!canResize())
        return false;
    hints = {};
    hints.can_resize_horizontally = true;
    hints.can_resize_vertically = true;
    if (const auto* constrainer = editor->getConstrainer())
    {
        const double aspect = constrainer->getFixedAspectRatio();
        if (aspect > 0.0)
        {
            // As a ratio of whole numbers, to three decimals.
            const auto w = static_cast<uint32_t>(juce::roundToInt(aspect * 1000.0));
            // An aspect of 1.5 gives 1500 to 1000, divided by 500 to 3:2; 16:9 gives 1778 to 1000,
            // divided by 2 to 889:500, a close approximation.
            const uint32_t h = 1000;
            const auto divisor = std::gcd(w, h);
            hints.preserve_aspect_ratio = true;
            hints.aspect_ratio_width = w / divisor;
            hints.aspect_ratio_height = h / divisor;
        }
    }
    return true;
}

// Dereferences the editor without a check, so callers test canResize first.
juce::Rectangle<int> EditorHost::toEditorSize(uint32_t width, uint32_t height) const
{
    const double scale = physicalScale();
    auto bounds =
        juce::Rectangle<int>(juce::roundToInt(width / scale), juce::roundToInt(height / scale));
    if (auto* constrainer = editor->getConstrainer())
    {
        // The area is far larger than a usual screen, so that it does not restrict the size
        // itself. The flags name the bottom and right edges as the ones being dragged.
        auto limits = juce::Rectangle<int>(0, 0, 1 << 15, 1 << 15);
        constrainer->checkBounds(bounds, editor->getLocalBounds(), limits, false, false, true,
                                 true);
    }
    return bounds;
}

bool EditorHost::adjustSize(uint32_t& width, uint32_t& height) const
{
    if (!canResize())
        return false;
    // The trip to logical pixels and back yields a size the editor can really take: at scale 3, a
    // width of 1000 becomes 333 logical and returns as 999.
    const auto bounds = toEditorSize(width, height);
    width = physical(bounds.getWidth(), physicalScale());
    height = physical(bounds.getHeight(), physicalScale());
    return true;
}

bool EditorHost::setSize(uint32_t width, uint32_t height)
{
    if (editor == nullptr)
        return false;
    // Only a size within the limits and the aspect rule is taken; adjust_size gives the
    // nearest such size.
    if (canResize())
    {
        const auto bounds = toEditorSize(width, height);
        const double scale = physicalScale();
        if (physical(bounds.getWidth(), scale) != width ||
            physical(bounds.getHeight(), scale) != height)
            return false;
        // setSize calls componentMovedOrResized before it returns; the flag is up for just that
        // time and keeps the host from being asked for the size it has just set.
        const juce::ScopedValueSetter<bool> guard(resizingForHost, true);
        editor->setSize(bounds.getWidth(), bounds.getHeight());
    }
    // An editor that cannot be resized arrives here untouched, so it accepts just the size it
    // already has.
    uint32_t now = 0, nowHigh = 0;
    return getSize(now, nowHigh) && now == width && nowHigh == height;
}

bool EditorHost::setParent(const clap_window_t& window)
{
    if (editor == nullptr || window.api == nullptr ||
        std::strcmp(window.api, nativeWindowApi) != 0 || nativeWindowHandle(window) == nullptr)
        return false;

    // Embedded as the framework's own plug-in wrappers do it: a desktop window whose parent
    // is the host's.
    editor->addToDesktop(0, nativeWindowHandle(window));
    return editor->isOnDesktop();
}

bool EditorHost::show()
{
    if (editor == nullptr)
        return false;
    editor->setVisible(true);
    return true;
}

bool EditorHost::hide()
{
    if (editor == nullptr)
        return false;
    editor->setVisible(false);
    return true;
}

void EditorHost::componentMovedOrResized(juce::Component& component, bool, bool wasResized)
{
    // The editor changed its own size (its corner resizer, say): ask the host to follow.
    if (!wasResized || resizingForHost || hostGui == nullptr || hostGui->request_resize == nullptr)
        return;
    // Converts as getSize does, so the size requested is the one getSize reports.
    const double scale = physicalScale();
    hostGui->request_resize(host, physical(component.getWidth(), scale),
                            physical(component.getHeight(), scale));
}

} // namespace voskar::clap
