/*
 * Pins down the decision rules of updating with tables of inputs and expected results: install
 * kind, folder equality, whether to offer a version, when to check, installer arguments and signer
 * comparison. The running version, the dates and the signers are passed in as arguments, and the
 * tests share no state, so they can run in any order.
 */
#include "update/UpdateRules.h"

#include <gtest/gtest.h>

namespace voskar::test
{
namespace
{

using namespace kdv::update;

TEST(UpdateRules, InstallKindAndFolders)
{
    // The first flag outranks the others. Either of the other two alone is enough for installer,
    // and portable is what remains.
    EXPECT_EQ(installKindFrom(true, true, true), packaged);
    EXPECT_EQ(installKindFrom(false, true, false), installer);
    EXPECT_EQ(installKindFrom(false, false, true), installer);
    EXPECT_EQ(installKindFrom(false, false, false), portable);

    // In the second row the outer spaces go first, then the pair of quotes, then the trailing
    // backslash. Empty paths are not equal even to each other, so two unknown folders never count
    // as a match.
    const std::tuple<const char*, const char*, bool> table[] = {
        {"C:\\Program Files\\VOSKAR", "c:/program files/voskar/", true},
        {" \"C:\\Program Files\\VOSKAR\\\" ", "C:\\Program Files\\VOSKAR", true},
        {"'C:\\VOSKAR\\\\'", "C:\\VOSKAR", true},
        {"C:\\VOSKAR", "C:\\VOSKAR2", false},
        {"", "", false},
        {"\\", "", false},
        {"\"C:\\VOSKAR", "C:\\VOSKAR", false}, // one quote only is kept
    };
    for (const auto& [a, b, same] : table)
        EXPECT_EQ(sameFolder(a, b), same) << a << " | " << b;
    EXPECT_EQ(normaliseFolderPath(" 'D:/a/b//' "), "D:\\a\\b");
}

TEST(UpdateRules, OfferDecisions)
{
    // A skipped version hides only itself: skipping 1.4.0 or 1.2.5 still offers 1.3.0. A missing
    // part counts as zero, so "1.3" skips 1.3.0, while the unreadable "1.3.x" skips nothing. A
    // manual check overrides the skip but still needs a newer, readable candidate.
    const std::tuple<const char*, const char*, bool, int> table[] = {
        // candidate, skip version, manual, decision against the running 1.2.0
        {"1.2.0", "", false, notNewer},     {"1.2.0", "", true, notNewer},
        {"1.1.9", "", true, notNewer},      {"1.3.0", "", false, offer},
        {"1.3.0", "1.3.0", false, skipped}, {"1.3.0", "1.3", false, skipped},
        {"1.3.0", "1.3.0", true, offer},    {"1.3.1", "1.3.0", false, offer},
        {"1.3.0", "1.3.x", false, offer},   {"1.3.a", "", true, notNewer},
        {"1.3.0", "1.4.0", false, offer},   {"1.3.0", "1.2.5", false, offer},
    };
    for (const auto& [candidate, skip, manual, decision] : table)
        EXPECT_EQ(offerDecision(candidate, "1.2.0", skip, manual), decision)
            << candidate << " skip " << skip << (manual ? " manual" : " automatic");
}

TEST(UpdateRules, CheckDueOncePerDay)
{
    // An empty last day means no check has been recorded, so one is due. Both flags must be true
    // as well.
    EXPECT_TRUE(isCheckDue(true, "", "2026-12-26", true));
    EXPECT_TRUE(isCheckDue(true, "2026-12-25", "2026-12-26", true));
    EXPECT_FALSE(isCheckDue(true, "2026-12-26", "2026-12-26", true));
    EXPECT_FALSE(isCheckDue(false, "2026-12-25", "2026-12-26", true));
    EXPECT_FALSE(isCheckDue(true, "2026-12-25", "2026-12-26", false));
    // juce::Time counts months from 0, so month 0 gives "01".
    EXPECT_EQ(dayStamp(juce::Time(2026, 0, 5, 23, 59)), "2026-01-05");
}

TEST(UpdateRules, InstallerArgumentsPerLanguage)
{
    // Codes must match exactly, so "RU" falls back to "en". So does "es /DIR=x", which keeps its
    // extra switch off the command line.
    const std::pair<const char*, const char*> table[] = {
        {"ru", "ru"}, {"es", "es"}, {"en", "en"},        {"de", "en"},
        {"", "en"},   {"RU", "en"}, {"es /DIR=x", "en"},
    };
    for (const auto& [code, lang] : table)
        EXPECT_EQ(installerArguments(code),
                  "/SILENT /SUPPRESSMSGBOXES /NORESTART /CLOSEAPPLICATIONS /LANG=" +
                      juce::String(lang) + " /AUTOUPDATE")
            << code;
}

TEST(UpdateRules, SignerComparison)
{
    const auto signer = [](const char* subject, const char* issuer, int trust) {
        SignerInfo s;
        s.subject = subject;
        s.issuer = issuer;
        s.trust = trust;
        return s;
    };
    const auto running = signer("CN=KELDORANVISTRUM", "CN=CA", 1);
    // With an unsigned running program nothing can be compared, hence notChecked. Otherwise
    // subject and issuer must both match, including letter case, and only then does trust decide:
    // 1 is accepted, 2 gives revocationNotChecked, 0 and 3 are refused.
    const std::tuple<SignerInfo, SignerInfo, int> table[] = {
        {signer("", "", 0), signer("CN=Other", "CN=CA", 1), notChecked},
        {running, signer("CN=KELDORANVISTRUM", "CN=CA", 1), accepted},
        {running, signer("CN=KELDORANVISTRUM", "CN=CA", 2), revocationNotChecked},
        {running, signer("CN=KELDORANVISTRUM", "CN=CA", 3), refused},
        {running, signer("CN=KELDORANVISTRUM", "CN=CA", 0), refused},
        {running, signer("CN=Other", "CN=CA", 1), refused},
        {running, signer("CN=KELDORANVISTRUM", "CN=Other CA", 1), refused},
        {running, signer("cn=keldoranvistrum", "CN=CA", 1), refused},
        {running, signer("", "", 3), refused},
    };
    for (const auto& [a, b, verdict] : table)
        EXPECT_EQ(compareSigners(a, b), verdict)
            << b.subject << " / " << b.issuer << " / " << b.trust;
    // Two empty identities must not match, or unsigned files would pass as having the same signer.
    EXPECT_FALSE(signer("", "", 1).sameSigner(signer("", "", 1)));
}

} // namespace
} // namespace voskar::test
