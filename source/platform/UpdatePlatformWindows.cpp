/*
 * Works out how the program was installed on Windows, opens targets through the shell and provides
 * the update folder. The install kind is settled in order: a package identity decides at once,
 * otherwise the uninstaller beside the executable and the folder recorded in the registry are
 * weighed together by installKindFrom.
 */
#if defined(_WIN32)

#include "platform/UpdatePlatform.h"

#include <windows.h>

// After windows.h, which it needs.
#include <shellapi.h>

#include <vector>

namespace kdv::update
{
namespace
{

constexpr LONG noPackage = 15700; // APPMODEL_ERROR_NO_PACKAGE

bool runsPackaged()
{
    using PackageNameFn = LONG(WINAPI*)(UINT32*, PWSTR);
    // Looked up at run time, because a direct import would keep the program from loading on a
    // system that lacks the function.
    auto* kernel = GetModuleHandleW(L"kernel32.dll");
    auto fn = kernel != nullptr ? reinterpret_cast<PackageNameFn>(reinterpret_cast<void*>(
                                      GetProcAddress(kernel, "GetCurrentPackageFullName")))
                                : nullptr;
    if (fn == nullptr)
        return false; // a system older than packages
    UINT32 length = 0;
    // With no buffer and a length of 0, a packaged process gets a "buffer too small" error rather
    // than success, so anything but noPackage counts as packaged.
    return fn(&length, nullptr) != noPackage;
}

// A text or number value under HKEY_LOCAL_MACHINE in the 64-bit view; empty when missing.
juce::String readMachineValue(const juce::String& keyPath, const juce::String& valueName)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, keyPath.toWideCharPointer(), 0,
                      KEY_READ | KEY_WOW64_64KEY, &key) != ERROR_SUCCESS)
        return {};

    juce::String result;
    std::vector<BYTE> buffer(1024);
    for (;;)
    {
        DWORD type = 0;
        DWORD size = static_cast<DWORD>(buffer.size());
        const LONG status = RegQueryValueExW(key, valueName.toWideCharPointer(), nullptr, &type,
                                             buffer.data(), &size);
        // The buffer doubles from 1024 bytes up to 1 MiB. A value that does not fit even then
        // leaves the loop with an empty result, as does any other error.
        if (status == ERROR_MORE_DATA && buffer.size() < (1u << 20))
        {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (status == ERROR_SUCCESS)
        {
            // The size is in bytes: 20 bytes give at most 10 characters. Passing that limit keeps
            // the read inside the buffer when the final zero is absent.
            if (type == REG_SZ) // not always ended by a zero
                result = juce::String(reinterpret_cast<const wchar_t*>(buffer.data()),
                                      size / sizeof(wchar_t));
            else if (type == REG_DWORD && size >= sizeof(DWORD))
                result = juce::String(*reinterpret_cast<const DWORD*>(buffer.data()));
        }
        break;
    }
    RegCloseKey(key);
    return result;
}

} // namespace

int detectInstallKind(const juce::String& applicationId)
{
    if (runsPackaged())
        return packaged;
    const auto folder =
        juce::File::getSpecialLocation(juce::File::currentExecutableFile).getParentDirectory();
    const bool hasUninstaller = folder.getChildFile("unins000.exe").existsAsFile();
    bool appPathMatches = false;
    // Without an id there is no registry key to ask for, so the path counts as not matching.
    if (applicationId.isNotEmpty())
        appPathMatches = sameFolder(
            readMachineValue("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" +
                                 applicationId + "_is1",
                             "Inno Setup: App Path"),
            folder.getFullPathName());
    // The first argument is false because a packaged program has already returned above.
    return installKindFrom(false, hasUninstaller, appPathMatches);
}

juce::StringArray desktopOpenCommand(const juce::String& target)
{
    return {target};
}

bool openInDesktop(const juce::String& target)
{
    if (!isSafeDesktopTarget(target))
        return false;
    const auto result = reinterpret_cast<INT_PTR>(ShellExecuteW(
        nullptr, L"open", target.toWideCharPointer(), nullptr, nullptr, SW_SHOWDEFAULT));
    // ShellExecuteW reports success as a value above 32; smaller values are error codes.
    return result > 32;
}

juce::File defaultUpdateTempRoot()
{
    // The system's temporary folder is the user's own on Windows.
    return juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("VOSKAR-update");
}

bool createPrivateFolder(const juce::File& folder)
{
    return folder.getFullPathName().isNotEmpty() && folder.createDirectory().wasOk() &&
           folder.isDirectory();
}

} // namespace kdv::update

#endif
