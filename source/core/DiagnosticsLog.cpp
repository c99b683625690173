#include "core/DiagnosticsLog.h"

#include "platform/ProductFolders.h"

#include <memory>

namespace voskar
{

namespace
{

constexpr juce::int64 initialSizeLimit = 262144;

} // namespace

juce::File diagnosticsLogFileUnder(const juce::File& applicationData)
{
    // An empty base would put the log at the root of the file system.
    if (applicationData == juce::File())
        return {};
    return applicationData.getChildFile("KELDORANVISTRUM")
        .getChildFile("VOSKAR")
        .getChildFile("Logs")
        .getChildFile("voskar.log");
}

juce::File diagnosticsLogFile()
{
    return diagnosticsLogFileUnder(platform::applicationDataFolder());
}

void logDiagnostic(const juce::String& message)
{
    // Created by the first call of the process (a thread-safe static); built while it is
    // initialised, so the framework's leak counter outlives it.
    static const auto logger = []() -> std::unique_ptr<juce::FileLogger> {
        const auto file = diagnosticsLogFile();
        if (file == juce::File())
            return {};
        return std::make_unique<juce::FileLogger>(file, "VOSKAR 1.2.0", initialSizeLimit);
    }();
    if (logger != nullptr)
        logger->logMessage(juce::Time::getCurrentTime().toISO8601(true) + "  " + message);
}

} // namespace voskar
