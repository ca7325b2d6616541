#pragma once
// The user's rights to the program's modules, as the main frame's tabs show them: a road
// into a module from another page is offered only to a user whose tab of it is shown.
class ModuleRights {
 public:
  static const char kRoutes[];   // "巡更线路"
  static const char kResults[];  // "巡更结果"

  // True for a user who holds every right or every module, or that module.
  static bool Holds(const char* module);
};
