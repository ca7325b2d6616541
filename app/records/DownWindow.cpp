#include "app/records/DownWindow.h"

#include <cstdio>
#include <vector>

#include "CommonTools/text/Conversions.h"
#include "app/records/ExcelReportWriter.h"
#include "app/records/ReportTallies.h"
#include "app/shell/dialogs/BrowseForFolder.h"
#include "app/shell/dialogs/RunBusy.h"
#include "app/shell/messages/ShellServices.h"
#include "ui/controls/popups/CComboUI.h"
#include "ui/controls/buttons/COptionUI.h"
#include "ui/core/control/CControlUI.h"

namespace {

// The longest folder, in GBK bytes, that leaves room for the report's file name.
constexpr size_t kMaxFolderBytes = 60;
constexpr int kBusyTimeout = 180000;
constexpr int kToastSeconds = 3;

std::string Today() {
  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  char text[32];
  std::snprintf(text, sizeof text, "%04d%s%02d%s%02d", now.wYear, "-", now.wMonth, "-", now.wDay);
  return text;
}

}  // namespace

DownWindow::DownWindow() = default;

DownWindow::~DownWindow() = default;

UINT DownWindow::ShowOver(HWND hwndOwner) {
  DownWindow window;
  if (window.CreateWithStyle(hwndOwner, L"下载报告", 0, 0) == nullptr) return IDCANCEL;
  window.CenterWindow();
  return window.ShowModal();
}

LPCTSTR DownWindow::GetWindowClassName() const { return L"DownWindow"; }

SkinUI::CUIString DownWindow::GetSkinXmlName() const { return L"DownWindow.xml"; }

void DownWindow::Notify(SkinUI::UINotifyRecord& msg) {
  if (msg.sType != L"click" || msg.pSender == nullptr) return;
  const SkinUI::CUIString name = msg.pSender->GetName();
  if (name == L"btn_close" || name == L"btn_Cancel") {
    Close(1);
    return;
  }
  if (name == L"btn_Ok") {
    if (Export()) Close(1);
    return;
  }
  if (name == L"btn_find") ChooseFolder();
}

std::string DownWindow::Folder() {
  SkinUI::CControlUI* path = m_pm.FindControl(L"lab_path");
  if (path == nullptr) return std::string();
  return CommonTools::cstring_to_string(CStringW(path->GetText().GetData()));
}

// Index 0 stands for every plan and index k for the plans of type k - 1, as in every
// other type filter of the program; -1 means every plan.
int DownWindow::PlanType() {
  auto* combo = m_pm.FindControlAs<SkinUI::CComboUI>(L"Comb_PlanType");
  if (combo == nullptr || combo->GetCurSel() <= 0) return -1;
  return combo->GetCurSel() - 1;
}

bool DownWindow::IsSelected(LPCTSTR option) {
  auto* box = m_pm.FindControlAs<SkinUI::COptionUI>(option);
  return box != nullptr && box->IsSelected();
}

// 1 day, 2 week, 3 month, 4 year; the later options win, and the day is the default.
int DownWindow::RangeCode() {
  int code = 1;
  if (IsSelected(L"weekck")) code = 2;
  if (IsSelected(L"monthck")) code = 3;
  if (IsSelected(L"yearck")) code = 4;
  return code;
}

// The plans' records are read behind the busy window, a few at a time, which shows how
// many are in; the report is written only when every plan's records were read, as a plan
// whose read failed would stand in it as a plan nobody patrolled.
bool DownWindow::Export() {
  const std::string folder = Folder();
  if (folder.empty()) {
    ShowToast(L"请选择下载路径!", kToastSeconds);
    return false;
  }
  if (folder.size() > kMaxFolderBytes) {
    ShowToast(L"下载路径过长，请重新选择下载路径!", kToastSeconds);
    return false;
  }
  const std::vector<ReportTallies::Plan> plans = ReportTallies::ChosenPlans(PlanType());
  const int rangeCode = RangeCode();
  const std::string date = Today();
  struct Written {
    std::size_t failed = 0;
    std::string path;
  };
  Written written;
  RunBusyWithProgress(
      m_hWnd, kBusyTimeout, 1,
      [&plans, rangeCode, date, folder](const BusyProgress& progress) {
        ReportTallies::Outcome outcome = ReportTallies::Collect(
            plans, date, rangeCode, [&progress](std::size_t done, std::size_t total) { progress.Report(done, total); });
        Written result;
        result.failed = outcome.failed;
        if (outcome.failed == 0) result.path = ExcelReportWriter(folder).WriteInspectRecords(outcome.rows);
        return result;
      },
      [&written](Written& result) { written = std::move(result); });
  if (written.failed != 0) {
    ShowToast(L"导出失败，巡更记录读取失败，请检查网络后重试!", kToastSeconds);
    return false;
  }
  // The writer gives no path when it wrote no file.
  if (written.path.empty()) {
    ShowToast(L"导出失败!", kToastSeconds);
  } else {
    ShowToast(std::wstring(L"导出成功，导出文件路径") + CommonTools::string_to_cstring(written.path).GetString(),
              kToastSeconds);
  }
  return true;
}

// The chooser's display name is the chosen item's name (a computer's, a library's), not
// a folder: only a path the chooser turns the item into counts, and anything else leaves
// the label empty, as a cancel does.
std::string DownWindow::ChooseFolder() {
  const std::wstring path = BrowseForFolderW();
  if (SkinUI::CControlUI* label = m_pm.FindControl(L"lab_path")) {
    label->SetText(path.c_str());
    label->SetToolTip(path.c_str());
  }
  return CommonTools::cstring_to_string(CStringW(path.c_str()));
}
