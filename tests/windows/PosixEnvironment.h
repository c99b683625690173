#pragma once

// The test main sets its environment the POSIX way; the Windows C runtime has no setenv.

#include <stdlib.h>

#include <string>

inline int setenv(const char* name, const char* value, int overwrite)
{
    if (overwrite == 0 && getenv(name) != nullptr)
        return 0;
    // The runtime copies the string.
    return _putenv((std::string(name) + "=" + value).c_str());
}
