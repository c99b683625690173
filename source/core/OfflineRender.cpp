// A pattern rendered to a WAV file by a private copy of the instrument, so the running
// instance is only read.

#include "core/OfflineRender.h"

#include "core/VoskarAudioProcessor.h"

namespace voskar
{

namespace
{

constexpr int renderBlock = 512;
constexpr double tailSeconds = 2.0;
constexpr int fileBufferBytes = 32768;

// Whatever the live instance is set to, the render plays the chosen pattern once in "Seq"
// mode, unbypassed, with no performance button held.
void forceRenderSettings(VoskarAudioProcessor& p, int pattern)
{
    const std::pair<const char*, float> forced[] = {
        {"seq.on", 1.0f},          {"seq.mode", 0.0f},
        {"seq.sync", 0.0f},        {"seq.song", 0.0f},
        {"main.bypass", 0.0f},     {"main.perf.dose", 0.0f},
        {"main.perf.slide", 0.0f}, {"main.perf.rest", 0.0f},
        {"main.perf.octUp", 0.0f}, {"main.perf.octDown", 0.0f},
        {"main.perf.loop", 0.0f},  {"main.perf.stutter", 0.0f},
        {"main.perf.half", 0.0f},
    };
    for (const auto& [id, value] : forced)
        setParameterValue(p, id, value);
    setParameterValue(p, "seq.pattern", static_cast<float>(pattern + 1));
}

} // namespace

juce::Optional<juce::AudioPlayHead::PositionInfo> OfflineHead::getPosition() const
{
    PositionInfo info;
    info.setTimeSignature(juce::AudioPlayHead::TimeSignature{4, 4});
    info.setBpm(tempo);
    info.setPpqPosition(position);
    info.setIsPlaying(playing);
    return info;
}

void setParameterValue(juce::AudioProcessor& processor, const juce::String& id, float value)
{
    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*>(parameter);
            ranged != nullptr && ranged->getParameterID() == id)
        {
            ranged->setValueNotifyingHost(ranged->convertTo0to1(value));
            return;
        }
}

bool VoskarAudioProcessor::renderPatternToWav(int pattern, const juce::File& file)
{
    const int index = juce::jlimit(0, 15, pattern);

    juce::MemoryBlock state;
    if (auto xml = createStateXml())
        copyXmlToBinary(*xml, state);

    // Constructed directly, the copy carries no wrapper type: its restore is a full one and it
    // has no recorder or loop player.
    auto copy = std::make_unique<VoskarAudioProcessor>(false);
    copy->setStateInformation(state.getData(), static_cast<int>(state.getSize()));
    forceRenderSettings(*copy, index);

    const double sr = getSampleRate() > 0.0 ? getSampleRate() : 48000.0;
    copy->setPlayConfigDetails(0, 2, sr, renderBlock);
    copy->prepareToPlay(sr, renderBlock);

    OfflineHead head;
    head.tempo = currentTempo.load();
    copy->setPlayHead(&head);

    const double samplesPerBeat = sr * 60.0 / head.tempo;
    const auto* bank = patternBank.liveBank();
    const int steps = bank != nullptr ? juce::jlimit(1, 64, bank->patterns[index].length) : 16;
    const auto patternSamples = static_cast<int64_t>(
        std::ceil(steps * copy->currentSequencerSettings().stepBeats * samplesPerBeat));
    const int64_t total = patternSamples + static_cast<int64_t>(tailSeconds * sr);

    // The file is written next to the target and takes its place only when it is complete, so
    // a failing write never costs the user an earlier file.
    bool ok = false;
    juce::int64 headerBytes = 0;
    juce::TemporaryFile partial(file);
    {
        auto stream = std::make_unique<juce::FileOutputStream>(partial.getFile(), fileBufferBytes);
        std::unique_ptr<juce::AudioFormatWriter> writer;
        if (stream->openedOk())
            writer.reset(juce::WavAudioFormat().createWriterFor(stream.get(), sr, 2, 24, {}, 0));
        if (writer != nullptr)
        {
            headerBytes = stream->getPosition(); // the writer has put its header down
            stream.release();                    // the writer owns and closes it
            juce::AudioBuffer<float> block(2, renderBlock);
            juce::MidiBuffer midi;
            ok = true;
            for (int64_t offset = 0; offset < total && ok; offset += renderBlock)
            {
                const int n = static_cast<int>(std::min<int64_t>(renderBlock, total - offset));
                head.playing = offset < patternSamples; // one pass, then the tail rings out
                juce::AudioBuffer<float> view(block.getArrayOfWritePointers(), 2, n);
                midi.clear();
                copy->processBlock(view, midi);
                ok = writer->writeFromAudioSampleBuffer(view, 0, n);
                head.position += n / samplesPerBeat;
            }
            writer.reset();
        }
    }
    copy->setPlayHead(nullptr);
    copy->releaseResources();
    copy.reset();

    // A buffered stream reports a full disk only when it flushes, on close: the file must
    // hold its header and every sample frame (three bytes per sample, two channels).
    ok = ok && partial.getFile().getSize() >= headerBytes + total * 6;
    return ok && partial.overwriteTargetFileWithTemporary();
}

} // namespace voskar
