/*
 * Runs the bar that controls the sequencer, a reference loop, recording and the MIDI input. Clicks
 * act on the processor, its loop player and its recorder, while the tempo and two toggles are also
 * written to the standalone settings. Changes made elsewhere come back through tick(), which has
 * to be called regularly: it compares the current state with what was last shown and updates the
 * buttons, messages and device list. Without a loop player the bar stays empty and lets the mouse
 * through. The methods that need the player test for it, or rely on their callers having done so.
 */
#include "ui/editor/SourceBar.h"

#include "core/VoskarAudioProcessor.h"
#include "platform/ProductFolders.h"
#include "ui/editor/FileDropRules.h"
#include "ui/editor/SourceBarModel.h"
#include "ui/toolkit/InterfaceFonts.h"
#include "ui/toolkit/Localisation.h"
#include "ui/toolkit/Palette.h"
#include "ui/toolkit/UiSettings.h"

namespace voskar
{

namespace
{

// How many source samples the thumbnail condenses into one stored point; at 44.1 kHz that makes
// about 86 points per second of audio.
constexpr int thumbnailSamples = 512;

enum Icon
{
    folderIcon = 11,
    playIcon = 12,
    pauseIcon = 13,
    stopIcon = 14,
    repeatIcon = 15,
    recordIcon = 17
};

// Keeps a click on a control from taking the keyboard focus, which would draw key presses such as
// Space away from the component that handles the shortcuts.
void noFocus(juce::Component& c)
{
    c.setWantsKeyboardFocus(false);
    c.setMouseClickGrabsKeyboardFocus(false);
}

juce::String audioSettingsTooltip()
{
    return tr("Choose the audio output device, MIDI input, sample rate and buffer size");
}

} // namespace

// The player and recorder are borrowed from the processor and looked up once here, so the
// processor must outlive the bar and keep both objects in place.
SourceBar::SourceBar(VoskarAudioProcessor& p, StandaloneDevices d)
    : tempoField()
    , openButton(folderIcon,
                 "Open a reference loop: a drum loop or a song (or drag one onto the window)",
                 false)
    , playButton(playIcon, "Play / pause the reference loop", false)
    , stopButton(stopIcon, "Stop the reference loop and return to its start", false)
    , repeatButton(repeatIcon, "Repeat the reference loop", false)
    , recordButton(recordIcon,
                   "Record (R): what you hear goes straight into a new file in Music/VOSKAR", false)
    , processor(p)
    , loopPlayer(p.loopPlayer.get())
    , recorder(p.recorder.get())
    , uiSettings(UiSettings::shared())
    , devices(std::move(d))
{
    // Returning here leaves the thumbnail null and the child controls unadded, so later methods
    // must not touch the thumbnail before they have tested loopPlayer.
    if (loopPlayer == nullptr)
    {
        setInterceptsMouseClicks(false, false);
        return;
    }

    thumbnailCache = std::make_unique<juce::AudioThumbnailCache>(1);
    thumbnail = std::make_unique<juce::AudioThumbnail>(
        thumbnailSamples, loopPlayer->getFormatManager(), *thumbnailCache);
    // The player can already hold a file when the bar is created, and its waveform then has to be
    // loaded again. The thumbnail takes ownership of the source.
    if (loopPlayer->hasFile())
        thumbnail->setSource(new juce::FileInputSource(loopPlayer->getFile()));

    // The finite test has to come before the limits take effect: jlimit compares with < and would
    // pass a NaN straight through to the transport.
    const double storedTempo = readStandaloneSetting(tempoKey, 120.0);
    processor.transportTempo =
        juce::jlimit(TempoField::minTempo, TempoField::maxTempo,
                     std::isfinite(storedTempo) ? storedTempo : TempoField::defaultTempo);
    processor.loopWithSequencer = static_cast<bool>(readStandaloneSetting(withSeqKey, true));
    processor.recordLoop = static_cast<bool>(readStandaloneSetting(recordLoopKey, false));

    startButton.setButtonText(tr("START"));
    startButton.setTooltip(tr("Start / stop the sequencer (Space)"));
    noFocus(startButton);
    startButton.onClick = [this] {
        processor.setLoopPlaying(!processor.transportPlaying.load());
        updateStartButton();
    };

    // The stored tempo is shown before onChange is attached, so building the bar does not write
    // the setting back.
    tempoField.setTempo(processor.transportTempo.load(), false);
    tempoField.onChange = [this](double value) {
        const double tempo = juce::jlimit(TempoField::minTempo, TempoField::maxTempo, value);
        processor.transportTempo = tempo;
        writeStandaloneSetting(tempoKey, tempo);
    };

    for (auto* button : {&openButton, &playButton, &stopButton, &repeatButton, &recordButton})
        noFocus(*button);
    recordButton.litColour = palette::alarm;
    openButton.onClick = [this] { openFileChooser(); };
    playButton.onClick = [this] { playClicked(); };
    stopButton.onClick = [this] { stopClicked(); };
    // The lamp is set from what the player reports after the change, not from an assumed result.
    repeatButton.onClick = [this] {
        loopPlayer->setLooping(!loopPlayer->isLooping());
        repeatButton.setLit(loopPlayer->isLooping());
    };
    recordButton.onClick = [this] { toggleRecording(); };
    repeatButton.setLit(loopPlayer->isLooping());

    withSeqToggle.setButtonText(tr("WITH SEQ"));
    withSeqToggle.setTooltip(tr("Start the reference loop with the sequencer: Start / Stop "
                                "(Space) starts it from its beginning together with the pattern"));
    noFocus(withSeqToggle);
    withSeqToggle.setToggleState(processor.loopWithSequencer.load(), juce::dontSendNotification);
    // With the sequencer stopped, switching this on rewinds the loop so that both begin together
    // at the next start. While the sequencer runs, the loop keeps its position.
    withSeqToggle.onClick = [this] {
        const bool on = withSeqToggle.getToggleState();
        processor.loopWithSequencer = on;
        writeStandaloneSetting(withSeqKey, on);
        if (on && !processor.transportPlaying.load())
            loopPlayer->rewind();
    };

    recLoopToggle.setButtonText(tr("REC LOOP"));
    recLoopToggle.setTooltip(
        tr("Record the reference loop too. Off: the recording has VOSKAR only"));
    noFocus(recLoopToggle);
    recLoopToggle.setToggleState(processor.recordLoop.load(), juce::dontSendNotification);
    recLoopToggle.onClick = [this] {
        const bool on = recLoopToggle.getToggleState();
        processor.recordLoop = on;
        writeStandaloneSetting(recordLoopKey, on);
    };

    levelSlider.setSliderStyle(juce::Slider::LinearHorizontal);
    levelSlider.setTextBoxStyle(juce::Slider::TextBoxRight, false, 52, 20);
    levelSlider.setRange(-36.0, 6.0, 0.1);
    levelSlider.setTextValueSuffix(" dB");
    levelSlider.setDoubleClickReturnValue(true, -6.0);
    // Set silently and before the handler is attached, so the processor's level is not overwritten
    // by the slider's rounding to 0.1 dB steps.
    levelSlider.setValue(processor.loopLevelDb.load(), juce::dontSendNotification);
    levelSlider.setTooltip(tr(
        "Reference loop level. The loop goes to the output only, never through the synthesizer"));
    levelSlider.onValueChange = [this] {
        processor.loopLevelDb = static_cast<float>(levelSlider.getValue());
    };

    midiInputBox.setTooltip(tr("MIDI input: the keyboard or controller that plays VOSKAR"));
    noFocus(midiInputBox);
    // Filling the box before onChange is attached, and without notification, keeps construction
    // from choosing a MIDI device.
    refreshMidiInputs();
    midiInputBox.onChange = [this] { midiInputChosen(); };

    audioSettingsButton.setButtonText(tr("Audio Settings"));
    audioSettingsButton.setTooltip(audioSettingsTooltip());
    noFocus(audioSettingsButton);
    audioSettingsButton.onClick = [this] {
        if (devices.showAudioSettings)
            devices.showAudioSettings();
    };

    // The casts give the braced list a single element type; a list of differing pointer types
    // can't be deduced.
    for (juce::Component* c :
         {static_cast<juce::Component*>(&startButton), static_cast<juce::Component*>(&tempoField),
          static_cast<juce::Component*>(&openButton), static_cast<juce::Component*>(&playButton),
          static_cast<juce::Component*>(&stopButton), static_cast<juce::Component*>(&repeatButton),
          static_cast<juce::Component*>(&withSeqToggle),
          static_cast<juce::Component*>(&levelSlider), static_cast<juce::Component*>(&recordButton),
          static_cast<juce::Component*>(&recLoopToggle),
          static_cast<juce::Component*>(&midiInputBox),
          static_cast<juce::Component*>(&audioSettingsButton)})
        addAndMakeVisible(*c);

    // Replaces the START text set above if the sequencer is already running, and gives tick() its
    // first value to compare with.
    updateStartButton();
}

// The chooser goes first, so an open dialog can't report back to a bar being destroyed. The
// thumbnail then lets go of its file while its cache, a member destroyed after this body, still
// exists.
SourceBar::~SourceBar()
{
    chooser.reset();
    if (thumbnail != nullptr)
        thumbnail->setSource(nullptr);
}

juce::File SourceBar::recordingsFolder()
{
    return platform::recordingsFolder();
}

// Remembers the state it shows in lastRunning. tick() compares against that value, so a start or
// stop from elsewhere reaches the button at the next tick.
void SourceBar::updateStartButton()
{
    lastRunning = processor.transportPlaying.load();
    startButton.setButtonText(lastRunning ? tr("STOP") : tr("START"));
    startButton.setToggleState(lastRunning, juce::dontSendNotification);
}

void SourceBar::toggleSequencer()
{
    if (loopPlayer == nullptr)
        return;
    processor.setLoopPlaying(!processor.transportPlaying.load());
    updateStartButton();
}

// The order of the tests matters. Without a file there is nothing to play, so the click opens the
// chooser. With WITH SEQ on, the loop follows the transport and the click toggles the sequencer
// instead; otherwise it starts or stops the loop alone.
void SourceBar::playClicked()
{
    if (loopPlayer == nullptr)
        return;
    if (!loopPlayer->hasFile())
        openFileChooser();
    else if (processor.loopWithSequencer.load())
        toggleSequencer();
    else if (loopPlayer->isPlaying())
        loopPlayer->stop();
    else
        loopPlayer->start();
}

// With WITH SEQ on, a running sequencer is stopped as well, since the two play as one. The rewind
// comes last, after the transport has had its effect on the loop.
void SourceBar::stopClicked()
{
    if (loopPlayer == nullptr)
        return;
    if (processor.loopWithSequencer.load() && processor.transportPlaying.load())
    {
        processor.setLoopPlaying(false);
        updateStartButton();
    }
    loopPlayer->rewind();
}

void SourceBar::openFileChooser()
{
    if (loopPlayer == nullptr)
        return;
    const auto start = loopPlayer->hasFile()
                           ? loopPlayer->getFile()
                           : juce::File::getSpecialLocation(juce::File::userMusicDirectory);
    // Kept as a member because launchAsync returns at once and the chooser has to live until the
    // dialog is done. Opening another replaces it.
    chooser = std::make_unique<juce::FileChooser>(
        tr("Open a reference loop"), start,
        loopPlayer->getFormatManager().getWildcardForAllFormats());
    // The result may arrive after the bar is gone, hence the safe pointer. A cancelled dialog
    // delivers an empty File, which is ignored.
    juce::Component::SafePointer<SourceBar> safe(this);
    chooser->launchAsync(juce::FileBrowserComponent::openMode |
                             juce::FileBrowserComponent::canSelectFiles,
                         [safe](const juce::FileChooser& c) {
                             const auto file = c.getResult();
                             if (safe != nullptr && file != juce::File())
                                 safe->openLoopFile(file);
                         });
}

// Compares the path with the wildcards of the player's formats and does not load the file, so
// openLoopFile can still fail on one accepted here.
bool SourceBar::isLoopFile(const juce::File& file) const
{
    return loopPlayer != nullptr &&
           fileMatchesWildcards(file.getFullPathName(),
                                loopPlayer->getFormatManager().getWildcardForAllFormats());
}

// The waveform and status text change once the player has accepted the file; a failure leaves both
// as they were and shows the player's error. With WITH SEQ on, the loop is left for the sequencer
// to start and a hint says so; otherwise it plays at once.
bool SourceBar::openLoopFile(const juce::File& file)
{
    juce::String error;
    if (loopPlayer != nullptr && loopPlayer->loadFile(file, &error))
    {
        thumbnail->setSource(new juce::FileInputSource(file));
        statusText.clear();
        statusTicks = 0;
        if (processor.loopWithSequencer.load())
        {
            statusText = tr("The loop starts with the sequencer: press Space");
            statusTicks = statusTickCount;
        }
        else
        {
            loopPlayer->start();
        }
        repaint();
        return true;
    }
    showMessage(tr("Cannot open file"), error);
    return false;
}

// One call starts or stops a take, depending on the recorder's own state, so no separate flag can
// drift from it. The record lamp is switched on after a successful start; a failed one shows the
// recorder's error.
void SourceBar::toggleRecording()
{
    if (recorder == nullptr)
        return;
    if (recorder->isRecording())
    {
        recorder->stop();
        recordButton.setLit(false);
        statusText =
            tr("Saved to Music/VOSKAR: {file}", {{"file", recorder->getFile().getFileName()}});
        statusTicks = statusTickCount;
        repaint();
        return;
    }
    // The stored format may lie outside the known range, and both the file name and the recorder
    // must get the same usable value.
    const int format = sourcebar::clampedRecordFormat(uiSettings->getRecordFormat());
    // Names have one-second resolution: a take started again within that second gets its own.
    const auto file = sourcebar::freeRecordingFile(
        recordingsFolder(), sourcebar::recordingName(juce::Time::getCurrentTime(), format));
    juce::String error;
    if (recorder->start(file, processor.getSampleRate(), format, &error))
    {
        statusText.clear();
        statusTicks = 0;
        // Restarting the count puts the blink in its lit phase, so the lamp doesn't go dark soon
        // after the start.
        blinkCounter = 0;
        recordButton.setLit(true);
        repaint();
    }
    else
    {
        showMessage(tr("Record"), error);
    }
}

// Hands the message to onMessage if one is set, and otherwise opens a message box without
// blocking.
void SourceBar::showMessage(const juce::String& title, const juce::String& text)
{
    if (onMessage)
    {
        onMessage(title, text);
        return;
    }
    juce::AlertWindow::showMessageBoxAsync(juce::MessageBoxIconType::InfoIcon, title, text, "OK",
                                           this);
}

// Called at construction and again at each device poll, so devices plugged in or removed later
// show up. The box is refilled when needsRefill reports a difference, which spares it from being
// cleared at every poll.
void SourceBar::refreshMidiInputs()
{
    const auto available =
        devices.midiInputs ? devices.midiInputs() : juce::Array<juce::MidiDeviceInfo>();
    const auto current = devices.currentMidiInput ? devices.currentMidiInput() : juce::String();
    if (MidiInputChoice::needsRefill(midiInputIds, available, midiInputBox.getNumItems()))
    {
        midiInputIds.clear();
        for (const auto& device : available)
            midiInputIds.add(device.identifier);
        midiInputBox.clear(juce::dontSendNotification);
        midiInputBox.addItem(tr("No MIDI input"), 1);
        // Id 1 is "No MIDI input" and device j gets j + 2, as ComboBox reserves 0 for no
        // selection. An unnamed device is left out but keeps its number: with the second of three
        // unnamed, the others get 2 and 4. Ids thus stay aligned with midiInputIds, which holds
        // unnamed devices too.
        for (int j = 0; j < available.size(); ++j)
            if (available[j].name.isNotEmpty())
                midiInputBox.addItem(available[j].name, j + 2);
    }
    const int id = MidiInputChoice::idFor(current, available);
    // Selecting without notification keeps a mere refresh from running midiInputChosen and setting
    // the device again.
    if (midiInputBox.getSelectedId() != id)
        midiInputBox.setSelectedId(id, juce::dontSendNotification);
}

void SourceBar::midiInputChosen()
{
    const auto identifier =
        MidiInputChoice::identifierFor(midiInputBox.getSelectedId(), midiInputIds);
    if (devices.chooseMidiInput)
        devices.chooseMidiInput(identifier);
}

// The label and wave areas are not child components; they are kept here for painting, and the wave
// area also for mouse hits.
void SourceBar::resized()
{
    if (loopPlayer == nullptr)
        return;
    const auto l = sourcebar::layoutFor(getWidth(), getHeight());
    startButton.setBounds(l.start);
    tempoField.setBounds(l.tempo);
    labelArea = l.label;
    openButton.setBounds(l.open);
    playButton.setBounds(l.play);
    stopButton.setBounds(l.stop);
    repeatButton.setBounds(l.repeat);
    withSeqToggle.setBounds(l.withSeq);
    levelSlider.setBounds(l.level);
    waveArea = l.wave;
    recordButton.setBounds(l.record);
    recLoopToggle.setBounds(l.recLoop);
    midiInputBox.setBounds(l.midiInput);
    audioSettingsButton.setBounds(l.audioSettings);
}

// Does nothing if seekSeconds yields no time for this position. The player is not tested here, so
// callers must have done so.
void SourceBar::seekTo(int x)
{
    if (const auto seconds = sourcebar::seekSeconds(x, waveArea, loopPlayer->getLengthSeconds()))
        loopPlayer->seek(*seconds);
}

void SourceBar::mouseDown(const juce::MouseEvent& e)
{
    if (loopPlayer == nullptr || !waveArea.contains(e.getPosition()))
        return;
    if (!loopPlayer->hasFile())
        openFileChooser();
    else
        seekTo(e.x);
}

// A drag seeks while the pointer is inside the wave area and pauses outside it. Without a file it
// does nothing, so dragging can't open the chooser a second time.
void SourceBar::mouseDrag(const juce::MouseEvent& e)
{
    if (loopPlayer != nullptr && loopPlayer->hasFile() && waveArea.contains(e.getPosition()))
        seekTo(e.x);
}

void SourceBar::paint(juce::Graphics& g)
{
    if (loopPlayer == nullptr)
        return;
    const auto label = tr("REFERENCE LOOP");
    g.setColour(palette::accent);
    g.setFont(withFittingKerning(uiFont(11.0f, true), label,
                                 static_cast<float>(labelArea.getWidth()), 0.14f));
    g.drawFittedText(label, labelArea, juce::Justification::centredLeft, 1, 1.0f);

    g.setColour(palette::shade);
    g.fillRoundedRectangle(waveArea.toFloat(), 8.0f);
    paintWave(g);

    if (statusText.isNotEmpty())
    {
        // The message covers the waveform but leaves the text column with name and time readable.
        const auto panel =
            waveArea.withWidth(juce::jmax(0, waveArea.getWidth() - sourcebar::waveTextColumn));
        g.setColour(palette::surface.withAlpha(static_cast<juce::uint8>(0xD1)));
        g.fillRoundedRectangle(panel.toFloat(), 8.0f);
        g.setColour(palette::warning);
        g.setFont(uiFont(12.0f, true));
        g.drawText(statusText, panel.reduced(10, 0), juce::Justification::centredLeft, true);
    }

    if (recorder != nullptr && recorder->isRecording())
    {
        // Drawn last, so a running take stays visible over a status message. The badge ends 2
        // pixels before the area's right edge, and its text fills the 62 pixels left after the 22
        // for the dot.
        const juce::Rectangle<int> badge(waveArea.getRight() - 86, waveArea.getCentreY() - 11, 84,
                                         22);
        g.setColour(palette::surface.withAlpha(static_cast<juce::uint8>(0xE6)));
        g.fillRoundedRectangle(badge.toFloat(), 11.0f);
        g.setColour(palette::alarm);
        g.fillEllipse(static_cast<float>(badge.getX() + 9), static_cast<float>(badge.getY() + 7),
                      8.0f, 8.0f);
        g.setColour(palette::text);
        g.setFont(uiFont(12.0f, true));
        g.drawText("REC " + sourcebar::timeText(recorder->getRecordedSeconds()), badge.getX() + 22,
                   badge.getY(), 62, 22, juce::Justification::centredLeft, false);
    }
}

void SourceBar::paintWave(juce::Graphics& g)
{
    if (!loopPlayer->hasFile())
    {
        g.setColour(palette::textDim);
        g.setFont(uiFont(12.0f));
        g.drawText(tr("Drop a drum loop or a song here, or click to open one (WAV, MP3, FLAC, "
                      "OGG, AIFF)"),
                   waveArea.withTrimmedLeft(12).withTrimmedRight(12),
                   juce::Justification::centredLeft, true);
        return;
    }
    const double total = loopPlayer->getLengthSeconds();
    const double position = loopPlayer->getPositionSeconds();
    const int w = juce::jmax(0, waveArea.getWidth() - sourcebar::waveTextColumn);
    const float head = sourcebar::playheadX(waveArea, position, total);
    const juce::Rectangle<int> drawn(waveArea.getX(), waveArea.getY() + 2, w,
                                     juce::jmax(0, waveArea.getHeight() - 4));

    // While the thumbnail has no length the waveform is left out, but the playhead, name and time
    // are still drawn.
    if (thumbnail->getTotalLength() > 0.0)
    {
        const int headX = juce::roundToInt(head);
        {
            juce::Graphics::ScopedSaveState save(g);
            // The whole waveform is drawn twice into the same rectangle under different clips, so
            // its shape doesn't shift at the playhead. With a wave from x 300 to 500 and the head
            // at 350, 300 to 350 gets the accent colour and 350 to 500 the dim one. The limits
            // cope with a head outside the wave.
            g.reduceClipRegion(drawn.withRight(juce::jmax(drawn.getX(), headX)));
            g.setColour(palette::accent);
            thumbnail->drawChannels(g, drawn, 0.0, thumbnail->getTotalLength(), 1.0f);
        }
        {
            juce::Graphics::ScopedSaveState save(g);
            g.reduceClipRegion(drawn.withLeft(juce::jmin(drawn.getRight(), headX)));
            g.setColour(palette::textDim.withAlpha(static_cast<juce::uint8>(0x99)));
            thumbnail->drawChannels(g, drawn, 0.0, thumbnail->getTotalLength(), 1.0f);
        }
    }
    g.setColour(palette::text);
    g.fillRect(head, static_cast<float>(waveArea.getY()), 1.5f,
               static_cast<float>(waveArea.getHeight()));

    const int columnX = waveArea.getX() + w + 6;
    const juce::Rectangle<int> column(columnX, waveArea.getY(),
                                      juce::jmax(0, waveArea.getRight() - 8 - columnX),
                                      waveArea.getHeight());
    // The name takes the upper half and the time the rest, so an odd pixel goes to the time: a
    // height of 41 splits into 20 and 21.
    const int half = juce::jmin(column.getHeight(), column.getHeight() / 2);
    g.setColour(palette::text);
    g.setFont(uiFont(11.0f));
    g.drawText(loopPlayer->getFile().getFileNameWithoutExtension(), column.withHeight(half),
               juce::Justification::centredRight, true);
    g.setColour(palette::textDim);
    g.drawText(sourcebar::timeText(position) + " / " + sourcebar::timeText(total),
               column.withTrimmedTop(half), juce::Justification::centredRight, true);
}

void SourceBar::tick()
{
    if (loopPlayer == nullptr)
        return;
    const bool running = processor.transportPlaying.load();
    // With WITH SEQ on and the sequencer stopped, the button shows play even if the player reports
    // playing, because a click would then start the sequencer.
    const bool showPause =
        loopPlayer->isPlaying() && !(processor.loopWithSequencer.load() && !running);
    if (showPause != playShowsPause)
    {
        playShowsPause = showPause;
        playButton.setIcon(showPause ? pauseIcon : playIcon);
    }
    if (running != lastRunning)
        updateStartButton();
    if (recorder != nullptr && recorder->isRecording())
    {
        ++blinkCounter;
        // A cycle of 30 ticks, lit for 20 and dark for 10: counts 1 to 19 are lit, 20 to 29 dark,
        // and 30 is lit again.
        const bool lit = blinkCounter % 30 < 20;
        if (recordButton.isLit() != lit)
            recordButton.setLit(lit);
    }
    // Zero means no message is timed; the first test keeps the counter from running below it. The
    // text is cleared on the tick that brings it to zero.
    if (statusTicks > 0 && --statusTicks == 0)
    {
        statusText.clear();
        repaint();
    }
    // Device queries run once per devicePollInterval ticks instead of at each one.
    if (--devicePollTicks < 1)
    {
        devicePollTicks = devicePollInterval;
        const auto text = devices.deviceText ? devices.deviceText() : juce::String();
        if (text != deviceText)
        {
            deviceText = text;
            audioSettingsButton.setTooltip(text.isEmpty() ? audioSettingsTooltip()
                                                          : audioSettingsTooltip() + "\n" + text);
            repaint();
        }
        refreshMidiInputs();
    }
    // The playhead, the time and the REC badge all lie in this area, so the rest of the bar need
    // not be redrawn at each tick.
    repaint(waveArea);
}

} // namespace voskar
