// The Windows layer of the update checker and of the computer keys, run under Wine. Wine
// answers the signature reading, the name conversion, the launch and the layout lookups as
// Windows does; it cannot judge trust as Windows does (it accepts a self-signed signature), so
// the trust table itself is tested over its result codes in the update tests.

#include "platform/KeyStates.h"
#include "platform/UpdatePlatform.h"
#include "update/InstallerSignature.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <windows.h>

#include <wincrypt.h>

#include <chrono>
#include <thread>

namespace voskar::test
{
namespace
{

using namespace kdv::update;

juce::File freshFolder(const juce::String& name)
{
    const auto folder = juce::File(juce::SystemStats::getEnvironmentVariable("HOME", {}))
                            .getChildFile("windows-platform")
                            .getChildFile(name);
    folder.deleteRecursively();
    folder.createDirectory();
    return folder;
}

// A copy of the harmless test program, named as a downloaded installer would be.
juce::File copyOfTestProgram(const juce::String& source, const juce::File& folder)
{
    const auto copy = folder.getChildFile("VOSKAR-Setup-1.3.0.exe");
    EXPECT_TRUE(juce::File(source).copyFileTo(copy)) << source;
    return copy;
}

bool waitFor(const juce::File& file)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!file.existsAsFile() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return file.existsAsFile();
}

TEST(WindowsUpdatePlatform, AnUnsignedProgramReadsAsNotSigned)
{
    const auto folder = freshFolder("unsigned");
    const auto program = copyOfTestProgram(VOSKAR_ARGUMENT_WRITER, folder);
    const auto notAProgram = folder.getChildFile("notes.exe");
    notAProgram.replaceWithText("MZ not really a program");

    for (const auto& file : {program, notAProgram})
    {
        SignerInfo embedded;
        readEmbeddedSigner(file, embedded);
        EXPECT_TRUE(embedded.subject.isEmpty()) << file.getFileName();
        EXPECT_TRUE(embedded.issuer.isEmpty());
        EXPECT_TRUE(embedded.thumbprint.isEmpty());

        const auto asked = readSigner(file, true);
        EXPECT_EQ(asked.trust, 0) << file.getFileName() << ": " << asked.detail;
        EXPECT_TRUE(asked.detail.startsWith("WinVerifyTrust 0x")) << asked.detail;
        EXPECT_EQ(asked.detail.length(), juce::String("WinVerifyTrust 0x").length() + 8);

        const auto notAsked = readSigner(file, false);
        EXPECT_EQ(notAsked.trust, 0);
        EXPECT_EQ(notAsked.detail, "no embedded signature");
    }
    // A real program without a signature: the system says so (TRUST_E_NOSIGNATURE).
    EXPECT_EQ(readSigner(program, true).detail, "WinVerifyTrust 0x800b0100");
    EXPECT_EQ(readSigner(folder.getChildFile("missing.exe"), true).detail, "no such file");
    // This test program is unsigned itself: there is no signer to compare with.
    EXPECT_EQ(verifyInstallerSignature(program), notChecked);
}

TEST(WindowsUpdatePlatform, TheEmbeddedSignerOfASignedProgramIsRead)
{
#if defined(VOSKAR_SIGNED_TEST_PROGRAM)
    const auto folder = freshFolder("signed");
    const auto program = copyOfTestProgram(VOSKAR_SIGNED_TEST_PROGRAM, folder);
    const auto thumbprint =
        juce::File(VOSKAR_SIGNED_TEST_PROGRAM ".thumbprint").loadFileAsString().trim();
    ASSERT_EQ(thumbprint.length(), 40);

    SignerInfo embedded;
    readEmbeddedSigner(program, embedded);
    EXPECT_EQ(embedded.subject, "C=DE, O=VOSKAR Tests, CN=VOSKAR Test Signer");
    // Self-signed: the issuer is the subject.
    EXPECT_EQ(embedded.issuer, embedded.subject);
    EXPECT_EQ(embedded.thumbprint, thumbprint);

    // Read without asking, the signer is never trusted; asked, the system decides (Wine
    // accepts a self-signed signature where Windows would refuse its root, so only the form
    // of the answer is checked here).
    const auto notAsked = readSigner(program, false);
    EXPECT_EQ(notAsked.subject, embedded.subject);
    EXPECT_EQ(notAsked.trust, 3);
    EXPECT_EQ(notAsked.detail, "signer read, trust not asked");
    const auto asked = readSigner(program, true);
    EXPECT_EQ(asked.subject, embedded.subject);
    EXPECT_TRUE(asked.detail.startsWith("WinVerifyTrust 0x")) << asked.detail;
    const auto result =
        static_cast<juce::uint32>(asked.detail.fromFirstOccurrenceOf("0x", false, false)
                                      .getHexValue64());
    EXPECT_EQ(asked.trust, trustFromSystemAnswer(result, true)) << asked.detail;

    // A program altered after signing no longer matches its signature.
    auto bytes = [&] {
        juce::MemoryBlock block;
        program.loadFileAsData(block);
        return block;
    }();
    ASSERT_GT(bytes.getSize(), 0x200u);
    static_cast<char*>(bytes.getData())[0x180] ^= 0x5a;
    const auto altered = folder.getChildFile("altered.exe");
    ASSERT_TRUE(altered.replaceWithData(bytes.getData(), bytes.getSize()));
    const auto alteredAsked = readSigner(altered, true);
    EXPECT_NE(alteredAsked.trust, 1) << alteredAsked.detail;
#else
    GTEST_SKIP() << "openssl or osslsigncode was missing when the tests were built";
#endif
}

TEST(WindowsUpdatePlatform, EncodedCertificateNamesReadAsX500Text)
{
    const wchar_t* names[] = {
        L"CN=KELDORANVISTRUM, O=KELDORANVISTRUM, L=Berlin, C=DE",
        L"C=US, O=Example Trust, CN=Example Code Signing CA 2021",
        L"CN=\u0412\u041e\u0421\u041a\u0410\u0420, O=\u041a\u0435\u043b\u0434\u043e\u0440\u0430\u043d",
    };
    for (const auto* name : names)
    {
        DWORD size = 0;
        ASSERT_TRUE(CertStrToNameW(X509_ASN_ENCODING, name, CERT_X500_NAME_STR, nullptr,
                                   nullptr, &size, nullptr));
        juce::MemoryBlock encoded(size);
        ASSERT_TRUE(CertStrToNameW(X509_ASN_ENCODING, name, CERT_X500_NAME_STR, nullptr,
                                   static_cast<BYTE*>(encoded.getData()), &size, nullptr));
        encoded.setSize(size);
        EXPECT_EQ(certNameToString(encoded), juce::String(name));
    }
    EXPECT_TRUE(certNameToString({}).isEmpty());
    const char garbage[] = "not a name";
    EXPECT_TRUE(certNameToString(juce::MemoryBlock(garbage, sizeof(garbage))).isEmpty());
}

TEST(WindowsUpdatePlatform, TheLaunchStartsTheInstallerWithItsSilentCommandLine)
{
    struct Case
    {
        const char* language;
        const char* switchText;
    };
    const Case cases[] = {{"ru", "/LANG=ru"}, {"es", "/LANG=es"}, {"de", "/LANG=en"}};
    for (const auto& c : cases)
    {
        // A folder with a blank and a non-ASCII letter, as a user's temporary folder may have.
        const auto folder =
            freshFolder("launch").getChildFile(juce::String::fromUTF8("m\xc3\xbcller dl"));
        ASSERT_TRUE(folder.createDirectory());
        const auto program = copyOfTestProgram(VOSKAR_ARGUMENT_WRITER, folder);
        const auto written = folder.getChildFile("arguments.txt");

        ASSERT_TRUE(launchInstaller(program, c.language)) << c.language;
        ASSERT_TRUE(waitFor(written)) << c.language;
        juce::StringArray arguments;
        arguments.addLines(written.loadFileAsString().trimEnd());
        const juce::StringArray expected{"/SILENT",          "/SUPPRESSMSGBOXES", "/NORESTART",
                                         "/CLOSEAPPLICATIONS", c.switchText,      "/AUTOUPDATE"};
        EXPECT_EQ(arguments, expected) << c.language << ": " << arguments.joinIntoString(" ");
    }

    const auto folder = freshFolder("no-launch");
    EXPECT_FALSE(launchInstaller(folder.getChildFile("missing.exe"), "en"));
    EXPECT_FALSE(launchInstaller(folder, "en"));
    EXPECT_FALSE(launchInstaller(juce::File(), "en"));
}

TEST(WindowsComputerKeys, CharactersAreLookedUpOnTheCurrentLayout)
{
    // Wine's layout here is the US one.
    struct Row
    {
        juce::juce_wchar character;
        int key;
    };
    const Row rows[] = {
        {'A', 'A'}, {'W', 'W'}, {'P', 'P'}, {'Z', 'Z'}, {'X', 'X'}, {'R', 'R'},
        {';', VK_OEM_1}, {' ', VK_SPACE}, {'1', '1'},
        {',', VK_OEM_COMMA}, {'.', VK_OEM_PERIOD}, {'/', VK_OEM_2}, {'[', VK_OEM_4},
        // No key of a US layout types a Cyrillic letter: its own code is looked up.
        {0x041A, 0x041A},
    };
    for (const auto& row : rows)
        EXPECT_EQ(platform::virtualKeyFor(row.character,
                                          VkKeyScanW(static_cast<WCHAR>(row.character))),
                  row.key)
            << static_cast<int>(row.character);

    // What another layout answers: German ";" is Shift and the comma key; "ö" has a key of its
    // own; a character without a key falls back to its code.
    EXPECT_EQ(platform::virtualKeyFor(';', 0x01BC), VK_OEM_COMMA);
    EXPECT_EQ(platform::virtualKeyFor(0x00F6, 0x00C0), VK_OEM_3);
    EXPECT_EQ(platform::virtualKeyFor(0x00F6, -1), 0x00F6);
}

TEST(WindowsComputerKeys, TheSystemKeyStateFollowsThePhysicalKey)
{
    const auto keys = platform::makeSystemKeyStates();
    ASSERT_FALSE(keys->isCharacterKeyDown(';'));

    // The key that types ";" on this layout, pressed through the system's input queue.
    const auto key = static_cast<BYTE>(platform::virtualKeyFor(';', VkKeyScanW(L';')));
    keybd_event(key, 0, 0, 0);
    const bool downWhilePressed = keys->isCharacterKeyDown(';');
    const bool otherKeyDown = keys->isCharacterKeyDown('A');
    keybd_event(key, 0, KEYEVENTF_KEYUP, 0);
    EXPECT_TRUE(downWhilePressed);
    EXPECT_FALSE(otherKeyDown);
    EXPECT_FALSE(keys->isCharacterKeyDown(';'));
}

} // namespace
} // namespace voskar::test
