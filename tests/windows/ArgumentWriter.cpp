// A harmless program for the launch test: it writes the arguments it was started with, one a
// line in UTF-8, into "arguments.txt" beside itself, and does nothing else.

#include <windows.h>

#include <shellapi.h>

#include <string>

namespace
{

std::string utf8(const wchar_t* text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return {};
    std::string result(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
    result.resize(static_cast<size_t>(size - 1));
    return result;
}

} // namespace

int main()
{
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr)
        return 1;

    std::wstring folder(MAX_PATH, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, folder.data(), MAX_PATH);
    folder.resize(length);
    folder.resize(folder.find_last_of(L"\\/") + 1);

    std::string text;
    for (int i = 1; i < count; ++i)
        text += utf8(arguments[i]) + "\n";
    LocalFree(arguments);

    // Written under another name first, so that a reader never sees half of it.
    const auto partial = folder + L"arguments.partial";
    const HANDLE file = CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
    if (!ok || !MoveFileExW(partial.c_str(), (folder + L"arguments.txt").c_str(),
                            MOVEFILE_REPLACE_EXISTING))
        return 1;
    return 0;
}
