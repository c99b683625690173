// The diagnostics log: where it lives, its header, its lines, and the trim of an old log.
// This is the only test that writes to the log, so its first line is the process's first.

#include "core/DiagnosticsLog.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace voskar::test
{
namespace
{

TEST(DiagnosticsLog, AnOldLogIsTrimmedAtALineBreakThenHeadedAndAppendedTo)
{
    const auto appData = juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory);
    ASSERT_TRUE(appData.isAChildOf(juce::File::getSpecialLocation(juce::File::userHomeDirectory)));
    const auto log = diagnosticsLogFile();
    EXPECT_EQ(log, appData.getChildFile("KELDORANVISTRUM/VOSKAR/Logs/voskar.log"));
    EXPECT_EQ(diagnosticsLogFileUnder(juce::File()), juce::File())
        << "no application-data folder: no log at the root of the file system";

    // A 300,000-byte log of numbered lines of uneven length, left by an earlier process.
    log.getParentDirectory().getParentDirectory().getParentDirectory().deleteRecursively();
    std::string lines;
    for (int i = 0; lines.size() < 300000; ++i)
        lines += "old " + std::string(static_cast<size_t>(i % 37), 'x') + " " + std::to_string(i) +
                 "\r\n";
    const juce::String old(lines.substr(lines.size() - 300000));
    ASSERT_TRUE(log.getParentDirectory().createDirectory());
    ASSERT_TRUE(log.replaceWithText(old, false, false, nullptr));
    ASSERT_EQ(log.getSize(), 300000);

    logDiagnostic("load 12.5 %");
    const auto text = log.loadFileAsString();
    const int header = text.indexOf("VOSKAR 1.2.0");
    ASSERT_GT(header, 0);
    const auto kept = text.substring(0, text.substring(0, header).lastIndexOf("\r\n*****"));
    EXPECT_LE(kept.length(), 262144);
    EXPECT_GT(kept.length(), 262144 - 100);
    // The framework keeps the line break it cut at; a whole line follows it.
    EXPECT_TRUE(kept.startsWith("\r\nold ") || kept.startsWith("\nold ")) << kept.substring(0, 20);
    EXPECT_TRUE(old.endsWith(kept));

    const std::regex line(
        R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}(Z|[+-]\d\d:\d\d)  load 12\.5 %)");
    const auto lastLine = [&log] {
        const auto all = log.loadFileAsString();
        EXPECT_TRUE(all.endsWith("\r\n"));
        const auto body = all.dropLastCharacters(2);
        return body.substring(body.lastIndexOf("\r\n") + 2).toStdString();
    };
    EXPECT_TRUE(std::regex_match(lastLine(), line)) << lastLine();

    // Later lines of the same process are appended without another trim or header.
    const auto before = log.getSize();
    logDiagnostic("load 12.5 %");
    EXPECT_EQ(log.getSize(), before + static_cast<juce::int64>(lastLine().size()) + 2);
    EXPECT_TRUE(std::regex_match(lastLine(), line)) << lastLine();
    EXPECT_EQ(log.loadFileAsString().indexOf(header + 1, "VOSKAR 1.2.0"), -1);
}

} // namespace
} // namespace voskar::test
