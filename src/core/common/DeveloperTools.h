#pragma once

namespace tovarra {

// Whether this build carries the developer's conveniences (the screenshot key, erasing the
// profile from home, the content switches that unlock levels or skip ads). Off unless the build
// asks for them, so a shipped game never acts on a switch left on in content.
#if TOVARRA_DEVELOPER_TOOLS
inline constexpr bool kDeveloperTools = true;
#else
inline constexpr bool kDeveloperTools = false;
#endif

}  // namespace tovarra
