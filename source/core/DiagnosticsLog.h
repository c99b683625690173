#pragma once

#include <juce_core/juce_core.h>

namespace voskar
{

// The shared diagnostics log under the user's application-data folder; an empty file when
// the system names no such folder.
juce::File diagnosticsLogFile();
// The log's place under a given application-data folder; an empty file for an empty base.
juce::File diagnosticsLogFileUnder(const juce::File& applicationData);

// Appends one line: local ISO 8601 time with milliseconds, two blanks, the message. The first
// call of a process opens the log, trimming an old one to its last 256 KiB.
void logDiagnostic(const juce::String& message);

} // namespace voskar
