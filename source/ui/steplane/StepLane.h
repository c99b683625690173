#pragma once

// The pattern editor of the SEQUENCER page: the current pattern of the live bank sixteen
// steps at a time, a tall PITCH area of note bars over the small rows (GATE, DOSE, SLIDE, TIE,
// LOCK, CHANCE, and with the extra rows RATCHET and a knob-lock row), a top bar of buttons and,
// in song mode, the song strip. The lane keeps no pattern data of its own: it paints from the
// live bank, and every edit copies the bank, changes the copy and commits it as one named undo
// step. Message thread only.

#include "engine/PatternBank.h"
#include "ui/steplane/DragOutGate.h"
#include "ui/steplane/StepLaneEdits.h"
#include "ui/steplane/StepLaneGeometry.h"
#include "ui/toolkit/Animated.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace voskar
{

class VoskarAudioProcessor;
struct PlayedStep;

class StepLane : public juce::Component, public Animated
{
public:
    using Row = lane::Row;

    explicit StepLane(VoskarAudioProcessor& processor);
    ~StepLane() override;

    // ---- framework ----
    void paint(juce::Graphics&) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent&) override;
    void mouseDrag(const juce::MouseEvent&) override;
    void mouseUp(const juce::MouseEvent&) override;
    void mouseDoubleClick(const juce::MouseEvent&) override;
    void tick() override;

    // ---- the pattern shown and its edits ----
    // round(seq.pattern) - 1, limited to 0..15.
    int currentPatternIndex() const;
    // A copy of the pattern shown, taken from the live bank now.
    Pattern currentPattern() const;
    void setStepPage(int page);
    int getStepPage() const { return page; }
    // Applies change to a copy of the pattern shown and commits it as one step named
    // undoName; nothing happens (and no step is added) when the pattern stays the same.
    bool editPattern(const std::function<void(Pattern&)>& change, const juce::String& undoName,
                     bool newTransaction = true);
    // The same for the whole bank (song links, live recording), committed even when nothing
    // changed.
    void editBank(const std::function<void(PatternBankData&)>& change, const juce::String& undoName,
                  bool newTransaction = true);

    // ---- hit testing (lane coordinates) ----
    Row rowAt(float y) const;
    int stepAt(float x) const;
    void setRowValue(Row row, int step, float y, bool rightButton);
    const lane::Geometry& geometry() const { return shape; }

    // ---- menus ----
    void showMenu();
    void showLinkMenu(int link);
    void showValueMenu();
    void showChanceMenu();
    // What the menus show now (built, not opened).
    juce::PopupMenu buildToolsMenu() const;
    juce::PopupMenu buildLinkMenu(int link) const;
    juce::PopupMenu buildValueMenu() const;
    juce::PopupMenu buildChanceMenu() const;
    // Carries out a choice of the menus; 0 (dismissed) does nothing.
    void applyToolsChoice(int item);
    void applyLinkChoice(int link, int item);
    void applyValueChoice(int item);
    void applyChanceChoice(int item);

    // ---- recording and step entry ----
    void enterNote(int note, int velocity);
    void recordLive(const PlayedStep& entry);
    void recordKnobs();

    // ---- files: pattern files, MIDI files, audio ----
    void savePatternFile();
    void loadPatternFile();
    void exportMidi();
    juce::File dragMidiOut();
    void importMidi();
    juce::File dragWavOut();
    void exportWav();

    // ---- state others read ----
    bool extraRowsShown() const { return extraRows; }
    int chanceRowKind() const { return chanceKind; }
    uint8_t valueRowKnob() const { return valueKnob; }
    int entryFrameStep() const { return entryFrame; }
    bool hasClipboard() const { return clipboard != nullptr; }
    const DragOutGate& midiGate() const { return midiDrag; }
    const DragOutGate& wavGate() const { return wavDrag; }
    bool followsPlayingPage() const { return followPlayingPage; }

    juce::TextButton& pageButton(int i) { return pageButtons[static_cast<size_t>(i)]; }
    juce::TextButton& shorterButton() { return shorter; }
    juce::TextButton& longerButton() { return longer; }
    juce::TextButton& toolsButton() { return tools; }
    juce::TextButton& midiButton() { return midi; }
    juce::TextButton& wavButton() { return wav; }
    juce::ToggleButton& songToggle() { return song; }
    juce::ToggleButton& entryToggle() { return entry; }
    juce::ToggleButton& knobToggle() { return knob; }

    // The file dialog the lane has open, if any; closing it ends the dialog's modal state.
    bool fileDialogOpen() const { return fileChooser != nullptr; }
    void closeFileDialog() { fileChooser.reset(); }

    // How a drag-out hands its file to the system; tests put their own here.
    std::function<void(const juce::File&, juce::Component& source)> startExternalDrag;

    // The five lockable knobs' parameters, by knob id - 1.
    static constexpr int knobs = lane::lockableKnobs;

private:
    void buildChildren();
    void pressSongStrip(juce::Point<float> p);
    void pressLabel(Row row);
    void pressGrid(const juce::MouseEvent& e);
    void dragPitch(float y, bool slow);
    void dragOut(DragOutGate& gate, juce::File (StepLane::*write)(), juce::Component& source,
                 const juce::MouseEvent& e);
    bool songMode() const;
    const Pattern& livePattern() const;
    juce::RangedAudioParameter* knobParameter(int knobId) const;

    // ---- painting, one part each ----
    void paintCaption(juce::Graphics&, const Pattern&) const;
    void paintSongStrip(juce::Graphics&, const PatternBankData&, int playingPattern) const;
    void paintLabels(juce::Graphics&, const Pattern&) const;
    void paintColumn(juce::Graphics&, const Pattern&, int column, bool playing) const;

    VoskarAudioProcessor& processor;

    std::array<juce::TextButton, lane::pages> pageButtons;
    juce::TextButton shorter{"-"}, longer{"+"}, tools{"..."}, midi{"MIDI"};
    juce::ToggleButton song, entry, knob;
    juce::TextButton wav{"WAV"};
    std::unique_ptr<juce::ButtonParameterAttachment> songAttachment;
    std::unique_ptr<juce::FileChooser> fileChooser;
    std::unique_ptr<Pattern> clipboard;
    DragOutGate midiDrag, wavDrag;

    lane::Geometry shape;
    int page = 0;
    int lastShownStep = -2;
    // The bank last seen by the tick: an undo, a preset or a state restored replaces the live
    // bank without the lane's knowing, and the lane must then show the new one.
    PatternBankData seenBank;
    int pitchDragStep = -1, pitchDragStartNote = 0;
    int chanceDragStep = -1, knobDragStep = -1;
    float pitchDragStartY = 0.0f;
    bool followPlayingPage = true;
    int chanceKind = lane::mutateChance;
    bool extraRows = false;
    uint8_t valueKnob = 1;
    int entryFrame = 0;
    std::array<float, knobs> lastKnobValues{};
    bool knobRecordingArmed = false;
    int knobRecordingStep = -1;
    bool liveTakeOpen = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(StepLane)
};

} // namespace voskar
