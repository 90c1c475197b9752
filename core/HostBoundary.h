#pragma once

// The C entry points a host calls (the Audio Unit entries and fast-dispatch functions, the LV2
// descriptors' functions and the editor's) run C++ that may throw: std::bad_alloc above all,
// from a constructor. A host is a C caller, and an exception that reached it would end its
// process, so every entry point runs its body through CatchForHost, which answers what the
// format expects of a call that failed instead.

#include <new>
#include <type_traits>
#include <utility>

// Prints one line on stderr: which entry point failed, and the exception's text.
void ReportCaughtForHost(const char* entryPoint, const char* what) noexcept;

// body's result; outOfMemory when it throws std::bad_alloc, otherFailure for any other exception.
template <class R, class F>
R CatchForHost(const char* entryPoint, R outOfMemory, R otherFailure, F&& body) noexcept
{
  try
  {
    return std::forward<F>(body)();
  }
  catch (const std::bad_alloc& e)
  {
    ReportCaughtForHost(entryPoint, e.what());
    return outOfMemory;
  }
  catch (const std::exception& e)
  {
    ReportCaughtForHost(entryPoint, e.what());
  }
  catch (...)
  {
    ReportCaughtForHost(entryPoint, "an exception of unknown type");
  }
  return otherFailure;
}

// The same with one answer for every failure.
template <class R, class F> R CatchForHost(const char* entryPoint, R failure, F&& body) noexcept
{
  return CatchForHost(entryPoint, failure, failure, std::forward<F>(body));
}

// For an entry point that answers nothing.
template <class F> void CatchForHost(const char* entryPoint, F&& body) noexcept
{
  static_assert(std::is_void_v<std::invoke_result_t<F>>);
  CatchForHost(entryPoint, false,
               [&]
               {
                 std::forward<F>(body)();
                 return true;
               });
}
