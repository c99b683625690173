#pragma once

// What a released build needs to check for updates, all in one place. These are settings of
// the build, not secrets: the public key only verifies. They stay empty in a build nobody has
// configured, and such a build then verifies nothing and offers nothing.
//
// A release build sets them here or passes them as compile definitions.

#ifndef VOSKAR_UPDATE_PUBLIC_KEY
#define VOSKAR_UPDATE_PUBLIC_KEY "" // "<exponent hex>,<modulus hex>", a 2048-bit modulus
#endif
#ifndef VOSKAR_UPDATE_LIST_PREFIX
#define VOSKAR_UPDATE_LIST_PREFIX "" // ten ASCII bytes ending in "\n", shared with the signer
#endif
#ifndef VOSKAR_UPDATE_LIST_URL
#define VOSKAR_UPDATE_LIST_URL "" // HTTPS; the signature is served at the same address + ".sig"
#endif
#ifndef VOSKAR_UPDATE_DOWNLOAD_BASE_URL
#define VOSKAR_UPDATE_DOWNLOAD_BASE_URL "" // HTTPS; the installer's file name is appended
#endif
#ifndef VOSKAR_UPDATE_PRODUCT_PAGE_URL
#define VOSKAR_UPDATE_PRODUCT_PAGE_URL ""
#endif
#ifndef VOSKAR_UPDATE_INSTALLER_APP_ID
#define VOSKAR_UPDATE_INSTALLER_APP_ID "" // the installer's application GUID, in braces
#endif

namespace kdv::update
{

struct UpdateEndpoints
{
    const char* publicKey = "";
    const char* listPrefix = "";
    const char* listUrl = "";
    const char* downloadBaseUrl = "";
    const char* productPageUrl = "";
    const char* installerAppId = "";
};

inline constexpr UpdateEndpoints buildEndpoints{
    VOSKAR_UPDATE_PUBLIC_KEY,        VOSKAR_UPDATE_LIST_PREFIX,      VOSKAR_UPDATE_LIST_URL,
    VOSKAR_UPDATE_DOWNLOAD_BASE_URL, VOSKAR_UPDATE_PRODUCT_PAGE_URL, VOSKAR_UPDATE_INSTALLER_APP_ID,
};

} // namespace kdv::update
