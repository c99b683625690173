/*
 * Reads who signed a file, asks Windows whether the signature holds, and starts an installer. Both
 * readers fill the same SignerInfo, and readEmbeddedSigner has to run first, because
 * askSystemTrust bases its verdict partly on whether a subject is already there. launchInstaller
 * consults neither, so its caller must have settled the question of trust beforehand.
 */
#if defined(_WIN32)

#include "platform/UpdatePlatform.h"

#include <juce_events/juce_events.h>

#include <windows.h>

// After windows.h, which they need.
#include <shellapi.h>
#include <softpub.h>
#include <wincrypt.h>
#include <wintrust.h>

#include <vector>

namespace kdv::update
{
namespace
{

// Not in every SDK's headers: refuses signatures that rest on the broken MD2 and MD4 digests.
constexpr DWORD disableMd2Md4 = 0x00002000; // WTD_DISABLE_MD2_MD4

constexpr DWORD certificateEncoding = X509_ASN_ENCODING | PKCS_7_ASN_ENCODING;

juce::String certBlobToString(const CERT_NAME_BLOB& name)
{
    auto* blob = const_cast<CERT_NAME_BLOB*>(&name);
    // Without a buffer the call returns the length needed, terminator included, so 1 means an
    // empty name.
    const DWORD length = CertNameToStrW(X509_ASN_ENCODING, blob, CERT_X500_NAME_STR, nullptr, 0);
    if (length <= 1)
        return {};
    std::vector<wchar_t> text(length);
    CertNameToStrW(X509_ASN_ENCODING, blob, CERT_X500_NAME_STR, text.data(), length);
    text.back() = 0;
    return juce::String(text.data());
}

juce::String thumbprintOf(PCCERT_CONTEXT certificate)
{
    // A SHA-1 digest is 20 bytes; with a group size of 0 it prints as 40 digits without spaces.
    BYTE hash[20] = {};
    DWORD size = sizeof(hash);
    if (!CertGetCertificateContextProperty(certificate, CERT_SHA1_HASH_PROP_ID, hash, &size) ||
        size != sizeof(hash))
        return {};
    return juce::String::toHexString(hash, static_cast<int>(size), 0).toUpperCase();
}

// The signed message's first signer as the message itself names it (issuer and serial number),
// or nothing.
std::vector<BYTE> firstSignerInfo(HCRYPTMSG message)
{
    // The first call only asks for the size, which varies with the signer's names and attributes.
    DWORD size = 0;
    if (!CryptMsgGetParam(message, CMSG_SIGNER_INFO_PARAM, 0, nullptr, &size) || size == 0)
        return {};
    std::vector<BYTE> data(size);
    if (!CryptMsgGetParam(message, CMSG_SIGNER_INFO_PARAM, 0, data.data(), &size))
        return {};
    // The structure at the front of this buffer points to data further back in the same buffer.
    // Returning the vector hands over its storage, so those pointers stay valid; a copy of the
    // bytes would still point into the old buffer.
    return data;
}

} // namespace

juce::String certNameToString(const juce::MemoryBlock& encodedName)
{
    if (encodedName.isEmpty())
        return {};
    CERT_NAME_BLOB blob{};
    blob.cbData = static_cast<DWORD>(encodedName.getSize());
    blob.pbData = static_cast<BYTE*>(const_cast<void*>(encodedName.getData()));
    return certBlobToString(blob);
}

void readEmbeddedSigner(const juce::File& file, SignerInfo& info)
{
    HCERTSTORE store = nullptr;
    HCRYPTMSG message = nullptr;
    // Fails for a file without an embedded signature; nothing has been opened then, so there is
    // nothing to close.
    if (!CryptQueryObject(CERT_QUERY_OBJECT_FILE, file.getFullPathName().toWideCharPointer(),
                          CERT_QUERY_CONTENT_FLAG_PKCS7_SIGNED_EMBED,
                          CERT_QUERY_FORMAT_FLAG_BINARY, 0, nullptr, nullptr, nullptr, &store,
                          &message, nullptr))
        return;

    const auto signerData = firstSignerInfo(message);
    if (!signerData.empty())
    {
        const auto* signer = reinterpret_cast<const CMSG_SIGNER_INFO*>(signerData.data());
        CERT_INFO wanted{};
        // These assignments copy pointers, not bytes, so signerData has to outlive the search
        // below.
        wanted.Issuer = signer->Issuer;
        wanted.SerialNumber = signer->SerialNumber;
        // The store can hold other certificates of the chain too; issuer and serial number
        // together pick out the signer's own.
        if (auto certificate = CertFindCertificateInStore(store, certificateEncoding, 0,
                                                          CERT_FIND_SUBJECT_CERT, &wanted,
                                                          nullptr))
        {
            info.subject = certBlobToString(certificate->pCertInfo->Subject);
            info.issuer = certBlobToString(certificate->pCertInfo->Issuer);
            info.thumbprint = thumbprintOf(certificate);
            CertFreeCertificateContext(certificate);
        }
    }
    CryptMsgClose(message);
    CertCloseStore(store, 0);
}

bool askSystemTrust(const juce::File& file, SignerInfo& info)
{
    // Kept in a local because fileInfo borrows its characters until the closing call below.
    const auto path = file.getFullPathName();
    WINTRUST_FILE_INFO fileInfo{};
    fileInfo.cbStruct = sizeof(fileInfo);
    fileInfo.pcwszFilePath = path.toWideCharPointer();

    WINTRUST_DATA data{};
    data.cbStruct = sizeof(data);
    // No dialogs: the answer comes back only as the result code.
    data.dwUIChoice = WTD_UI_NONE;
    data.fdwRevocationChecks = WTD_REVOKE_WHOLECHAIN;
    data.dwUnionChoice = WTD_CHOICE_FILE;
    data.pFile = &fileInfo;
    // Verifying this way leaves state allocated behind data, which the second call with the same
    // structure must release, whatever the result.
    data.dwStateAction = WTD_STATEACTION_VERIFY;
    data.dwProvFlags = WTD_REVOCATION_CHECK_CHAIN | disableMd2Md4;

    GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
    const auto hwnd = static_cast<HWND>(INVALID_HANDLE_VALUE);
    // The service answers with a signed LONG; as unsigned, a failure such as 0x800B0100 keeps its
    // usual form for the rules and the detail text.
    const auto result = static_cast<juce::uint32>(WinVerifyTrust(hwnd, &action, &data));
    data.dwStateAction = WTD_STATEACTION_CLOSE;
    WinVerifyTrust(hwnd, &action, &data);

    info.trust = trustFromSystemAnswer(result, info.subject.isNotEmpty());
    info.detail = systemAnswerDetail(result);
    // True means the system was asked, not that it trusts the file; the verdict is in info.trust.
    return true;
}

bool launchInstaller(const juce::File& installerFile, const juce::String& languageCode)
{
    if (installerFile.getFullPathName().isEmpty() || !installerFile.existsAsFile())
        return false;
    const auto arguments = installerArguments(languageCode);
    const auto path = installerFile.getFullPathName();
    // The returned handle is really a number: above 32 the start succeeded, otherwise it is an
    // error code.
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, nullptr, path.toWideCharPointer(), arguments.toWideCharPointer(),
                      nullptr, SW_SHOWDEFAULT));
    if (result <= 32)
        return false;
    // The installer replaces the program's files: it must not find them in use.
    if (auto* application = juce::JUCEApplicationBase::getInstance())
        application->systemRequestedQuit();
    // Also reached when there is no application object to ask, since the installer has been
    // started either way.
    return true;
}

} // namespace kdv::update

#endif
