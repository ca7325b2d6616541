#pragma once
// The two login roads before the main frame: with a command-line argument the token road
// (CommandLineLogin, CommandLineTokenLogin); without one the addresses from "Config.ini"
// (LoadBaseAddrConfig, the address dialog on the first run) and the user from the local
// login component or the login window (LoginFromLocalMachine_Sch). Every road ends with
// the module right check for "E61001", except that the token road spares the identities
// "IC0101" and "IC0102". Called on the thread that owns the program's windows; every
// request runs as a start-up step (StartupSteps) on a worker while that thread serves
// its messages.
#include <chrono>
#include <string>

#include "CommonTools/session/OnlineUserInfo.h"

// The time the requests start-up makes before the main window share, outside the windows
// that wait for the user: a server that trickles its replies costs this once.
constexpr std::chrono::seconds kStartupRequestBudget{20};

// The parts of the command-line argument: 21 skipped characters, the token, "$", the
// platform host, "$", the identity (cut before its first double quote). Every cut is
// clamped to the text: a part that is not there is empty.
struct CommandLineParts {
  std::wstring token;
  std::wstring host;
  std::wstring identity;
};
CommandLineParts SplitCommandLine(const std::wstring& argument);
// The argument as the log shows it: the token masked as every logged token is.
std::string MaskedCommandLine(const std::wstring& argument);

// True when the platform and server addresses are known (read, or set by the dialog).
bool LoadBaseAddrConfig();
bool CommandLineLogin(OnlineUserInfo& out, const std::wstring& argument);
bool CommandLineTokenLogin(OnlineUserInfo& out, const std::wstring& token);
bool LoginFromLocalMachine_Sch(OnlineUserInfo& out);
OnlineUserInfo& CopyOnlineUserInfo(OnlineUserInfo& destination, const OnlineUserInfo& source);
