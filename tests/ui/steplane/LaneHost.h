#pragma once

// A step lane on the canvas of a real editor on a real processor, the editor in a desktop
// window of its own, and mouse input delivered through the window's peer, so that the
// framework's own dispatch (hit testing, drags, double clicks) decides what the lane receives.

#include "core/VoskarAudioProcessor.h"
#include "ui/editor/VoskarAudioProcessorEditor.h"
#include "ui/pages/ModulePages.h"
#include "ui/steplane/StepLane.h"
#include "ui/toolkit/MetalPainters.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/UiSettings.h"

#include "support/ProcessorFixture.h"
#include "ui/DesktopWindow.h"
#include "ui/InterfaceLanguageAndSkin.h"
#include "ui/UiSnapshot.h"

#include <gtest/gtest.h>

namespace voskar::test
{

// A lane of the test's own, or the page's, which the editor owns.
struct LaneOwnership
{
    bool owned = true;
    void operator()(StepLane* l) const
    {
        if (owned)
            delete l;
    }
};
using LanePointer = std::unique_ptr<StepLane, LaneOwnership>;

class LaneHost : public ProcessorTest
{
protected:
    static constexpr int laneX = 200, laneY = 330, laneWidth = 1000, laneHeight = 330;

    void SetUp() override
    {
        tolerateWindowPropertyErrors();
        ProcessorTest::SetUp();
        pointerEvents = std::make_unique<WithheldPointerEvents>();
        ASSERT_TRUE(pointerEvents->held()) << "another client holds the pointer";
        onMessageThread([] {
            useLanguageAndSkin("en", 0);
            UiSettings::shared()->setUpdateAutoCheck(false); // never asks the net
        });
        openLane();
    }
    void TearDown() override
    {
        onMessageThread([this] {
            lane.reset();
            editor.reset();
            useLanguageAndSkin("en", 0);
            UiSettings::shared()->setUpdateAutoCheck(true);
        });
        pointerEvents.reset();
        ProcessorTest::TearDown();
    }

    void openLane(int width = laneWidth, int height = laneHeight)
    {
        onMessageThread([&] {
            lane.reset();
            editor.reset();
            editor = std::make_unique<VoskarAudioProcessorEditor>(*processor);
            editor->setScale(1.0f);
            lane = LanePointer(new StepLane(*processor));
            editor->getCanvas().addAndMakeVisible(*lane);
            lane->setBounds(laneX, laneY, width, height);
            // The pointer a test before left over the new window would light a button as
            // soon as the window shows; it waits in the screen's far corner instead.
            movePointerAway();
            showOnDesktop(*editor);
        });
        forgetUndo();
    }
    // The lane of the editor's own SEQUENCER page, where a musician finds it.
    void openSequencerPage()
    {
        onMessageThread([&] {
            lane.reset();
            editor.reset();
            editor = std::make_unique<VoskarAudioProcessorEditor>(*processor);
            editor->setScale(1.0f);
            movePointerAway();
            showOnDesktop(*editor);
            editor->showPage(2);
            lane = LanePointer(dynamic_cast<StepLane*>(editor->getModulePages()->getStepLane()),
                               LaneOwnership{false});
        });
        forgetUndo();
    }
    static void movePointerAway()
    {
        juce::Desktop::setMousePosition(
            juce::Desktop::getInstance().getDisplays().getTotalBounds(true).getBottomRight() -
            juce::Point<int>(1, 1));
    }

    // ---- the live bank and undo ----
    const Pattern& live(int index = 0) const
    {
        return processor->patternBank.liveBank()->patterns[index];
    }
    const PatternBankData& bank() const { return *processor->patternBank.liveBank(); }
    void forgetUndo()
    {
        onMessageThread([this] {
            processor->parameters.copyState();
            processor->undoManager.clearUndoHistory();
        });
    }
    // Undo step names, newest first, with what the tree has still to record.
    juce::StringArray undoSteps()
    {
        return onMessageThread([this] {
            processor->parameters.copyState();
            return processor->undoManager.getUndoDescriptions();
        });
    }
    void setPattern(const std::function<void(Pattern&)>& change, int index = 0)
    {
        onMessageThread([&] {
            PatternBankData b = bank();
            change(b.patterns[index]);
            processor->publishPatternBank(b);
        });
        forgetUndo();
    }
    void setBank(const std::function<void(PatternBankData&)>& change)
    {
        onMessageThread([&] {
            PatternBankData b = bank();
            change(b);
            processor->publishPatternBank(b);
        });
        forgetUndo();
    }
    void setValue(const juce::String& id, float value)
    {
        onMessageThread([&] { setParameter(*processor, id, value); });
    }
    // What the audio thread would publish while the sequencer plays (or stands).
    void playing(bool running, int step = -1, int pattern = 0)
    {
        processor->telemetry.sequencerRunning.store(running);
        processor->telemetry.currentStep.store(running ? step : -1);
        processor->telemetry.currentPattern.store(pattern);
    }
    // A note as the audio thread queues it for the lane.
    void queueNote(int note, int velocity, int pattern = -1, int step = -1)
    {
        int s1 = 0, n1 = 0, s2 = 0, n2 = 0;
        processor->playedStepFifo.prepareToWrite(1, s1, n1, s2, n2);
        ASSERT_EQ(n1 + n2, 1);
        processor->playedSteps[static_cast<size_t>(n1 > 0 ? s1 : s2)] = {note, velocity, pattern,
                                                                         step};
        processor->playedStepFifo.finishedWrite(1);
    }
    void tick()
    {
        onMessageThread([this] { lane->tick(); });
    }

    // ---- where things are, in lane coordinates ----
    juce::Rectangle<int> grid() const { return lane->geometry().grid; }
    bool extra() const { return lane->extraRowsShown(); }
    float columnX(int column) const
    {
        return static_cast<float>(grid().getX()) +
               (static_cast<float>(column) + 0.5f) * static_cast<float>(grid().getWidth()) / 16.0f;
    }
    float rowY(lane::Row row, float fromTop = 0.5f) const
    {
        const auto span = lane::rowSpan(grid(), extra(), row);
        return span.top + span.height * fromTop;
    }
    juce::Point<float> cell(int column, lane::Row row, float fromTop = 0.5f) const
    {
        return {columnX(column), rowY(row, fromTop)};
    }
    juce::Point<float> centreOf(juce::Component& child) const
    {
        return lane->getLocalArea(&child, child.getLocalBounds()).getCentre().toFloat();
    }

    // ---- real mouse input through the window ----
    void send(juce::Point<float> lanePoint, juce::ModifierKeys mods)
    {
        sendToEditor(onMessageThread([&] { return editor->getLocalPoint(lane.get(), lanePoint); }),
                     mods);
    }
    void sendToEditor(juce::Point<float> at, juce::ModifierKeys mods)
    {
        onMessageThread([&] {
            auto* peer = editor->getPeer();
            ASSERT_NE(peer, nullptr);
            // The framework asks the system where the pointer is during a drag (a button
            // stays pressed only while the pointer is over it): the pointer goes there too.
            juce::Desktop::setMousePosition(editor->localPointToGlobal(at).roundToInt());
            // Keys held (Ctrl) reach a mouse event through the framework's current modifiers.
            juce::ModifierKeys::currentModifiers = mods;
            peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, at, mods, 0.0f,
                                   0.0f, clock);
            clock += 5;
        });
    }
    void press(juce::Point<float> p,
               juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier)
    {
        clock += 1000; // far enough from the last press not to be a double click
        send(p, {});
        send(p, buttons);
    }
    void dragTo(juce::Point<float> p,
                juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier)
    {
        send(p, buttons);
    }
    void release(juce::Point<float> p) { send(p, {}); }
    void click(juce::Point<float> p,
               juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier)
    {
        press(p, buttons);
        release(p);
    }
    void rightClick(juce::Point<float> p) { click(p, juce::ModifierKeys::rightButtonModifier); }
    void doubleClick(juce::Point<float> p)
    {
        click(p);
        send(p, juce::ModifierKeys::leftButtonModifier);
        send(p, {});
    }
    void click(juce::Component& child) { click(centreOf(child)); }

    // ---- pictures ----
    // The lane over a module panel, as the page that holds it shows it.
    juce::Image picture()
    {
        return onMessageThread([this] {
            return renderPainter(lane->getWidth(), lane->getHeight(), palette::background,
                                 [this](juce::Graphics& g) {
                                     Metal::paintPanel(g, lane->getLocalBounds().toFloat());
                                     lane->paintEntireComponent(g, true);
                                 });
        });
    }

    std::unique_ptr<WithheldPointerEvents> pointerEvents;
    std::unique_ptr<VoskarAudioProcessorEditor> editor;
    LanePointer lane;
    juce::int64 clock = juce::Time::currentTimeMillis();
};

} // namespace voskar::test
