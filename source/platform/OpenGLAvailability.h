#pragma once

// Whether the framework can make an OpenGL context on this machine's display at all. On Linux
// the framework takes the display's GLX for granted and, where it is missing (a server without
// GLX, no framebuffer configuration that fits), goes on with a context that cannot work. Views
// that draw with OpenGL ask here first and stay in software when the answer is no.

namespace voskar::platform
{

// Message thread only (it talks to the framework's X display connection).
bool openGLCanRun();

} // namespace voskar::platform
