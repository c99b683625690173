#include "platform/UpdatePlatform.h"

namespace kdv::update
{

namespace
{

// The trust service's result codes that say something other than "not trusted".
constexpr juce::uint32 noRevocationCheck = 0x80092012;  // CRYPT_E_NO_REVOCATION_CHECK
constexpr juce::uint32 revocationOffline = 0x80092013;  // CRYPT_E_REVOCATION_OFFLINE
constexpr juce::uint32 revocationFailure = 0x800B010E;  // CERT_E_REVOCATION_FAILURE
constexpr juce::uint32 providerUnknown = 0x800B0001;    // TRUST_E_PROVIDER_UNKNOWN
constexpr juce::uint32 subjectFormUnknown = 0x800B0003; // TRUST_E_SUBJECT_FORM_UNKNOWN
constexpr juce::uint32 noSignature = 0x800B0100;        // TRUST_E_NOSIGNATURE

} // namespace

int trustFromSystemAnswer(juce::uint32 result, bool subjectRead)
{
    switch (result)
    {
    case 0:
        return subjectRead ? 1 : 3;
    case noRevocationCheck:
    case revocationOffline:
    case revocationFailure:
        return subjectRead ? 2 : 3;
    case providerUnknown:
    case subjectFormUnknown:
    case noSignature:
        // With a signer read, "no signature" contradicts what was read: not trusted either.
        return subjectRead ? 3 : 0;
    default:
        return 3;
    }
}

juce::String systemAnswerDetail(juce::uint32 result)
{
    return "WinVerifyTrust 0x" + juce::String::toHexString(static_cast<juce::int64>(result))
                                     .paddedLeft('0', 8);
}

} // namespace kdv::update
