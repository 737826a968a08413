#pragma once

namespace TestSupport {

// Built with a sanitizer: everything runs several times slower, the more so on a busy machine.
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// Built optimised (the unit's build): work a test times runs several times faster.
#ifdef NDEBUG
constexpr bool kOptimised = true;
#else
constexpr bool kOptimised = false;
#endif

} // namespace TestSupport
