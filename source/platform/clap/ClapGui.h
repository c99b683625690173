#pragma once

// The processor's editor inside the host's window (X11, embedded). Main thread only.

#include "platform/clap/ClapApi.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace voskar::clap
{

class EditorHost final : private juce::ComponentListener
{
public:
    EditorHost(juce::AudioProcessor& processor, const clap_host_t* host);
    ~EditorHost() override;

    static bool isApiSupported(const char* api, bool isFloating) noexcept;

    bool create(const char* api, bool isFloating);
    void destroy();
    bool exists() const noexcept { return editor != nullptr; }

    bool setScale(double scale);
    bool getSize(uint32_t& width, uint32_t& height) const;
    bool canResize() const;
    bool getResizeHints(clap_gui_resize_hints_t& hints) const;
    bool adjustSize(uint32_t& width, uint32_t& height) const;
    bool setSize(uint32_t width, uint32_t height);
    bool setParent(const clap_window_t& window);
    bool show();
    bool hide();

private:
    void componentMovedOrResized(juce::Component&, bool wasMoved, bool wasResized) override;
    juce::Rectangle<int> toEditorSize(uint32_t width, uint32_t height) const;
    // Physical pixels (what CLAP's X11 sizes are in) per logical pixel of the editor.
    double physicalScale() const;

    juce::AudioProcessor& processor;
    const clap_host_t* const host;
    const clap_host_gui_t* const hostGui;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    bool resizingForHost = false;
};

} // namespace voskar::clap
