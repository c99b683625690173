#pragma once

// The MUTATE module: its parameters, the MUTATE button, the A/B pattern snapshots, the seed
// row (lock, copy, paste) and the last six results as clickable miniature patterns.
// Message thread only.

#include "ui/toolkit/Animated.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace voskar
{

class VoskarAudioProcessor;
struct MutateHistoryEntry;
struct PatternBankData;

constexpr int mutateControlCount = 19;
constexpr int mutateHistoryCells = 6;

enum MutateButton
{
    mutateButton,
    storeA,
    storeB,
    recallA,
    recallB,
    lockButton,
    copyButton,
    pasteButton
};

// Where the panel puts its parts at a size; buttons in MutateButton order.
struct MutatePanelLayout
{
    std::array<juce::Rectangle<int>, mutateControlCount> controls;
    std::array<juce::Rectangle<int>, 8> buttons;
    juce::Rectangle<int> seedArea, historyArea;
};

MutatePanelLayout mutatePanelLayout(int width, int height);

// The grid cell of a history entry, used for hit testing (painting insets it by 3 px).
juce::Rectangle<int> historyCell(juce::Rectangle<int> historyArea, int index);

// The first history entry whose pattern the bank holds now at that entry's place, or -1.
int currentHistoryIndex(const std::vector<MutateHistoryEntry>& history,
                        const PatternBankData& bank);

// The first filled cell under the point, or -1.
int historyCellAt(juce::Rectangle<int> historyArea, int filled, juce::Point<int> point);

class MutatePanel : public juce::Component, public Animated
{
public:
    explicit MutatePanel(VoskarAudioProcessor& processor);
    ~MutatePanel() override;

    void paint(juce::Graphics&) override;
    void resized() override;
    void mouseMove(const juce::MouseEvent&) override;
    void mouseExit(const juce::MouseEvent&) override;
    void mouseUp(const juce::MouseEvent&) override;
    void tick() override;

    int currentHistoryIndex() const;

    juce::Component& control(int index) { return *controls[static_cast<size_t>(index)]; }
    juce::TextButton& button(int index) { return *buttons[static_cast<size_t>(index)]; }
    juce::Rectangle<int> getSeedArea() const { return seedArea; }
    juce::Rectangle<int> getHistoryArea() const { return historyArea; }
    int getHoverIndex() const { return hoverIndex; }
    // How many times the panel has asked to be repainted by its tick.
    int getTickRepaints() const { return tickRepaints; }

private:
    void paste();

    VoskarAudioProcessor& processor;
    std::vector<std::unique_ptr<juce::Component>> controls;
    std::array<std::unique_ptr<juce::TextButton>, 8> buttons;
    juce::Rectangle<int> seedArea, historyArea;
    uint64_t seenSeed = ~uint64_t{0};
    int seenHistorySize = -1;
    int32_t seenSwapCount = -1;
    int seenHistoryIndex = -2;
    int hoverIndex = -1;
    int tickRepaints = 0;
    juce::Colour bright;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MutatePanel)
};

} // namespace voskar
