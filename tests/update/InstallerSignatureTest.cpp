#include "UpdateTestSupport.h"

#include "platform/UpdatePlatform.h"
#include "update/InstallerSignature.h"

#include <gtest/gtest.h>

#include <optional>

namespace voskar::test
{
namespace
{

using namespace kdv::update;

const juce::String makerSubject = "CN=KELDORANVISTRUM, O=KELDORANVISTRUM, C=DE";
const juce::String makerIssuer = "CN=Code Signing CA, O=Example Trust, C=US";

// A file signed by the maker, as the signature reader would see it; the system's answer is the
// given result code, or none when the system cannot judge the file.
SignerSources makerSignedFiles(std::optional<juce::uint32> systemAnswer)
{
    SignerSources sources;
    sources.readEmbedded = [](const juce::File&, SignerInfo& info) {
        info.subject = makerSubject;
        info.issuer = makerIssuer;
        info.thumbprint = juce::String::repeatedString("AB", 20);
    };
    sources.askTrust = [systemAnswer](const juce::File&, SignerInfo& info) {
        if (!systemAnswer)
            return false;
        info.trust = trustFromSystemAnswer(*systemAnswer, info.subject.isNotEmpty());
        info.detail = systemAnswerDetail(*systemAnswer);
        return true;
    };
    return sources;
}

TEST(InstallerSignature, OnlyTheSystemsAnswerMakesASignerTrusted)
{
    const auto file = freshTestFolder("trust").getChildFile("VOSKAR-Setup-1.3.0.exe");
    file.replaceWithText("MZ");
    SignerInfo running;
    running.subject = makerSubject;
    running.issuer = makerIssuer;

    struct Case
    {
        const char* what;
        bool askSystem;
        std::optional<juce::uint32> answer;
        int trust;
        const char* detail;
        int verdict;
    };
    const Case cases[] = {
        {"not asked", false, std::nullopt, 3, "signer read, trust not asked", refused},
        {"asked, no answer", true, std::nullopt, 3, "signer read, the system could not judge it",
         refused},
        {"not asked, though it would trust", false, 0u, 3, "signer read, trust not asked",
         refused},
        {"trusted", true, 0u, 1, "WinVerifyTrust 0x00000000", accepted},
        {"revocation offline", true, 0x80092013u, 2, "WinVerifyTrust 0x80092013",
         revocationNotChecked},
        {"untrusted root", true, 0x800B0109u, 3, "WinVerifyTrust 0x800b0109", refused},
    };
    for (const auto& c : cases)
    {
        const auto info = readSigner(file, c.askSystem, makerSignedFiles(c.answer));
        EXPECT_EQ(info.subject, makerSubject) << c.what;
        EXPECT_EQ(info.trust, c.trust) << c.what;
        EXPECT_EQ(info.detail, c.detail) << c.what;
        EXPECT_EQ(compareSigners(running, info), c.verdict) << c.what;
    }

    // The whole check, with the running program signed by the maker too: a download whose
    // signature the system cannot judge is refused, never installed on trust.
    EXPECT_EQ(verifyInstallerSignature(file, makerSignedFiles(std::nullopt)), refused);
    EXPECT_EQ(verifyInstallerSignature(file, makerSignedFiles(0u)), accepted);
    EXPECT_EQ(verifyInstallerSignature(file, makerSignedFiles(0x80092012u)),
              revocationNotChecked);
    // No sources at all learn nothing.
    EXPECT_EQ(readSigner(file, true, SignerSources{}).trust, 0);
}

TEST(InstallerSignature, TheSystemsResultCodesMapToTrust)
{
    struct Row
    {
        juce::uint32 result;
        int withSubject, withoutSubject;
    };
    const Row rows[] = {
        {0x00000000, 1, 3}, // success
        {0x80092012, 2, 3}, // no revocation check
        {0x80092013, 2, 3}, // revocation server offline
        {0x800B010E, 2, 3}, // revocation failure
        {0x800B0001, 3, 0}, // provider unknown
        {0x800B0003, 3, 0}, // subject form unknown
        {0x800B0100, 3, 0}, // no signature
        {0x800B0109, 3, 3}, // untrusted root
        {0x80096010, 3, 3}, // bad digest
        {0x800B0101, 3, 3}, // expired
        {0x80092010, 3, 3}, // revoked
        {0x00000001, 3, 3}, // anything else
    };
    for (const auto& row : rows)
    {
        EXPECT_EQ(trustFromSystemAnswer(row.result, true), row.withSubject)
            << juce::String::toHexString(static_cast<juce::int64>(row.result));
        EXPECT_EQ(trustFromSystemAnswer(row.result, false), row.withoutSubject)
            << juce::String::toHexString(static_cast<juce::int64>(row.result));
    }
    EXPECT_EQ(systemAnswerDetail(0x800B0100), "WinVerifyTrust 0x800b0100");
    EXPECT_EQ(systemAnswerDetail(0x12), "WinVerifyTrust 0x00000012");
}

} // namespace
} // namespace voskar::test
