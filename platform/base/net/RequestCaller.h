#pragma once
// Who made a request, read off the calling thread's stack: the nearest function above the
// transport (the network layers, the data layer's exchange and access helpers, the
// libraries), qualified and without its parameters, e.g. "CAddRouteWnd::Save". A lambda
// is named after the function it was written in. Names come from the program's exported
// symbols, so a program built without them, or a caller the compiler folded into its
// callers, is named after the nearest function that has one; with no name at all the
// answer is "?".
#include <string>

namespace platform::net {

class RequestCaller {
 public:
  static std::string Name();
  // The same choice over demangled frame names, nearest first (exposed for its tests).
  static std::string Choose(const std::string* frames, int count);
  // A demangled frame name reduced to its function: "A::f(int) const" gives "A::f",
  // "A::f()::{lambda()#1}::operator()() const" gives "A::f".
  static std::string FunctionOf(const std::string& frame);
};

}  // namespace platform::net
