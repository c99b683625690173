// Runs every test on a worker thread while the main thread runs the framework's message
// loop, so that timers, async updates and components behave as they do in a host.

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

namespace
{

// Tests must never read or write the user's real settings, presets or logs.
void pointHomeAtTemporaryFolder()
{
    std::string base;
    if (const char* given = std::getenv("VOSKAR_TEST_TMP"))
        base = given;
    else
        base =
            (juce::File::getSpecialLocation(juce::File::tempDirectory)
                 .getChildFile("voskar-test-home-" + juce::String(juce::Time::currentTimeMillis())))
                .getFullPathName()
                .toStdString();

    const juce::File home(base);
    home.deleteRecursively();
    home.getChildFile(".config").createDirectory();
    setenv("HOME", home.getFullPathName().toRawUTF8(), 1);
    setenv("XDG_CONFIG_HOME", home.getChildFile(".config").getFullPathName().toRawUTF8(), 1);
    setenv("XDG_CACHE_HOME", home.getChildFile(".cache").getFullPathName().toRawUTF8(), 1);
}

} // namespace

int main(int argc, char** argv)
{
    pointHomeAtTemporaryFolder();
    testing::InitGoogleTest(&argc, argv);

    juce::ScopedJuceInitialiser_GUI framework;
    std::atomic<int> result{1};

    std::thread worker([&result] {
        result = RUN_ALL_TESTS();
        juce::MessageManager::getInstance()->stopDispatchLoop();
    });

    juce::MessageManager::getInstance()->runDispatchLoop();
    worker.join();
    return result;
}
