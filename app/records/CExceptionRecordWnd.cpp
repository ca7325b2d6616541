#include "app/records/CExceptionRecordWnd.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <utility>

#include "CommonTools/text/Conversions.h"
#include "CommonTools/files/FileNameCheck.h"
#include "CommonTools/files/Files.h"
#include "CommonTools/session/global_singleton.h"
#include "app/records/FileNames.h"
#include "app/records/FolderCopy.h"
#include "app/records/PathExists.h"
#include "app/records/RunKey.h"
#include "app/records/RunPhase.h"
#include "app/shell/messages/FailureWords.h"
#include "app/shell/messages/ShellServices.h"
#include "app/shell/SavableText.h"
#include "app/shell/messages/ShowCannotOpen.h"
#include "app/shell/messages/ShowMessage.h"
#include "data/access/DAL_PatrolServer.h"
#include "data/access/StartupCaches.h"
#include "data/exchange/DalLog.h"
#include "ui/controls/buttons/CButtonUI.h"
#include "ui/controls/buttons/CCheckBoxUI.h"
#include "ui/core/control/CHorizontalLayoutUI.h"
#include "ui/core/control/CTileLayoutUI.h"

using platform::codepage::GbkToWide;
using platform::codepage::Policy;
using platform::codepage::WideToGbk;

namespace {

const int kMostPictures = 30;
const wchar_t kNoPictures[] = L"暂无图片";
const std::string::size_type kLongestPictureName = 30;
const std::string::size_type kFolderLimit = 61;
// Room for the folder and the names of many pictures chosen at once.
const DWORD kChosenFilesBuffer = 41600;

void Toast(const std::wstring& text) {
  if (g_pFeedBackWnd != nullptr) ShowToast(text, 3);
}

SkinUI::CTileLayoutUI* FindTiles(SkinUI::CWindowManagerUI& pm, LPCTSTR name) {
  return pm.FindControlAs<SkinUI::CTileLayoutUI>(name);
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The filter's four kinds, in any case.
bool IsPictureFile(const std::string& path) {
  const std::string lower = Lower(path);
  for (const char* extension : {".jpg", ".jpeg", ".png", ".bmp"}) {
    const std::string ending = extension;
    if (lower.size() >= ending.size() && lower.compare(lower.size() - ending.size(), ending.size(), ending) == 0) {
      return true;
    }
  }
  return false;
}

// Cut in wide text: a GBK character's second byte may be a backslash. The layer's own
// dialog answers with "/" as well.
std::string FileNameOf(const std::string& path) {
  const std::wstring wide = GbkToWide(path, Policy::Replacement);
  const std::wstring::size_type separator = wide.find_last_of(L"\\/");
  return separator == std::wstring::npos ? path : WideToGbk(wide.substr(separator + 1));
}

// The dialog's answer: one full path, or the folder followed by each name.
std::vector<std::wstring> ChosenPaths(const std::vector<wchar_t>& answer) {
  const wchar_t* part = answer.data();
  const std::wstring first = part;
  if (first.empty()) return {};
  part += first.size() + 1;
  if (*part == L'\0') return {first};
  std::vector<std::wstring> paths;
  while (*part != L'\0') {
    const std::wstring name = part;
    paths.push_back(first + L"\\" + name);
    part += name.size() + 1;
  }
  return paths;
}

// The record's time of day: what follows its first space, or all of it.
std::string TimeOfDay(const std::string& time) {
  const std::string::size_type space = time.find(' ');
  return space == std::string::npos ? time : time.substr(space + 1);
}


}  // namespace

CExceptionRecordWnd::CExceptionRecordWnd(std::list<RecordAreaInfo> areas, int planId, std::string runKey)
    : m_nPlanId(planId),
      m_strTimeKey(TimeKeyFromRunKey(runKey)),
      m_listAreas(std::move(areas)),
      m_pictures(planId, m_strTimeKey) {
  m_record.iID = -1;
}

CExceptionRecordWnd::~CExceptionRecordWnd() = default;

LPCTSTR CExceptionRecordWnd::GetWindowClassName() const { return L"ExceptionRecord"; }

SkinUI::CUIString CExceptionRecordWnd::GetSkinXmlName() const { return L"ExceptionRecordWnd.xml"; }

// The dialog shows at once; the record's remark and the run's pictures come off its
// thread. Until the record is in, a save could only add a second one: it takes no input.
void CExceptionRecordWnd::OnSkinBuilt() {
  m_pRemark = m_pm.FindControl(L"Edit_remark");
  m_pCheckpoints = FindTiles(m_pm, L"TileLayout_ExceptionRecord");
  m_pPictures = FindTiles(m_pm, L"TileLayout_Pic");
  FillCheckpointItems();
  // A run key whose digits are not all digits names no run: shown, never touched.
  const bool knownRun = !m_strTimeKey.empty();
  m_nEditable = knownRun && IsPlanPerson() ? 1 : 0;
  const int phase = GetRunPhase();
  if (phase == 1 || phase == 3) m_nEditable = 0;
  if (knownRun) m_picturesRead = PicturesRead::UnderWay;
  FillPictureTiles();
  if (m_nEditable == 0) ShowReadOnly();
  LoadRecord();
  if (knownRun) RefreshPictures();
}

void CExceptionRecordWnd::LoadRecord() {
  EnableSave(false);
  m_recordFetch.Start(
      m_hWnd,
      [planId = m_nPlanId, timeKey = m_strTimeKey] { return DAL_PatrolServer().DAL_ExceptionRecord_Get(planId, timeKey); },
      [this](DalResult<ExceptionRecordInfo> read) {
        if (!read.Ok()) {
          // Saving now would add a record beside the one that could not be read.
          Toast(FailureWords::OfRead(read.Failure()));
          return;
        }
        m_record = read.TakeValue();
        if (m_pRemark != nullptr) {
          const std::wstring remark = GbkToWide(m_record.strRemark, Policy::Replacement);
          m_pRemark->SetText(remark.c_str());
          m_pRemark->SetToolTip(remark.c_str());
        }
        // Setting the text sends no "textchanged": a saved remark is counted here.
        CountRemark();
        EnableSave(true);
        FocusRemark();
      });
}

// The remark is the dialog's one text field: once it takes text, the caret goes there,
// unless the user has put the keyboard on a control meanwhile (the first paint leaves it
// on the caption's ×) or is in another window (a chooser it opened disables it).
void CExceptionRecordWnd::FocusRemark() {
  if (m_pRemark == nullptr || !m_pRemark->IsEnabled()) return;
  if (::GetForegroundWindow() != m_hWnd || !::IsWindowEnabled(m_hWnd)) return;
  SkinUI::CControlUI* focus = m_pm.GetFocus();
  if (focus != nullptr && focus->GetName() != L"btn_close") return;
  m_pRemark->SetFocus();
}

// The remark too: what was typed before the record came would be replaced by its remark.
void CExceptionRecordWnd::EnableSave(bool enabled) {
  if (SkinUI::CControlUI* ok = m_pm.FindControl(L"btn_Ok")) ok->SetEnabled(enabled);
  if (m_pRemark != nullptr) m_pRemark->SetEnabled(enabled && m_nEditable != 0);
}

int CExceptionRecordWnd::GetRunPhase() const {
  SYSTEMTIME now = {};
  ::GetLocalTime(&now);
  return ::GetRunPhase(m_strTimeKey, now);
}

bool CExceptionRecordWnd::IsPlanPerson() const {
  std::list<PlanPeopleInfo> people;
  const bool cached = g_mapInspectPlan.Read([&](const std::map<int, InspectPlanInfo>& plans) {
    const auto plan = plans.find(m_nPlanId);
    if (plan == plans.end()) return false;
    people = plan->second.listPeople;
    return true;
  });
  if (!cached) return false;
  const std::string user = Lower(global_singleton::get_const_instance().m_userInfo.Get().strUserID);
  return g_mapPeople.Read([&](const std::map<int, PeopleInfo>& known) {
    for (const PlanPeopleInfo& person : people) {
      const auto found = known.find(person.iID);
      if (found != known.end() && Lower(found->second.UserID) == user) return true;
    }
    return false;
  });
}

void CExceptionRecordWnd::ShowReadOnly() {
  SkinUI::CControlUI* ok = m_pm.FindControl(L"btn_Ok");
  SkinUI::CControlUI* add = m_pm.FindControl(L"btn_Add");
  if (ok != nullptr && add != nullptr) {
    ok->SetVisible(false);
    add->SetVisible(false);
    if (m_pPictures != nullptr) m_pPictures->SetEnabled(false);
    if (m_pRemark != nullptr) m_pRemark->SetEnabled(false);
    if (m_pCheckpoints != nullptr) m_pCheckpoints->SetEnabled(false);
  }
  ShowPicturesRow();
}

// Read-only, the pictures' row is there only for pictures to look at.
void CExceptionRecordWnd::ShowPicturesRow() {
  // A list that could not be read is told there too.
  const bool shown = !m_pictures.Names().empty() || m_pictures.ListFailure().Failed();
  if (SkinUI::CControlUI* addRow = m_pm.FindControl(L"addhz")) addRow->SetVisible(shown);
}

void CExceptionRecordWnd::FillCheckpointItems() {
  if (m_pCheckpoints == nullptr) return;
  m_pCheckpoints->RemoveAll();
  m_pCheckpoints->SetColumns(6);
  for (const RecordAreaInfo& area : m_listAreas) {
    for (const RecordPositionInfo& record : area.listPosition) {
      auto box = std::make_unique<SkinUI::CCheckBoxUI>();
      box->SetAttributeList(
          L"padding=\"0,12,0,0\" textpadding=\"25,4,0,0\" textcolor=\"#FFFFFF\" font=\"7\" align=\"left\" "
          L"endellipsis=\"true\" height=\"30\"");
      box->SetAttribute(L"selectedimage", L"file='2巡更计划/已打勾原始.png' dest='2,6,18,22'");
      box->SetAttribute(L"hotimage", L"file='2巡更计划/未打钩经过.png' dest='2,6,18,22'");
      box->SetAttribute(L"normalimage", L"file='2巡更计划/未打钩原始.png' dest='2,6,18,22'");
      const std::wstring name = GbkToWide(record.Name, Policy::Replacement);
      box->SetToolTip(name.c_str());
      box->SetText(name.c_str());
      box->SetUserData(std::to_wstring(record.ID).c_str());
      box->SetName((L"PositionDeviceCK" + std::to_wstring(record.ID)).c_str());
      if (record.iAbnormal == 1) {
        box->SetCheck(true);
      } else {
        box->SetCheck(false);
        if (record.iResult != 1) {
          box->SetEnabled(false);
          box->SetToolTip(L"该点未巡逻!");
        }
      }
      m_pCheckpoints->AddOwned(std::move(box));
    }
  }
}

void CExceptionRecordWnd::FillPictureTiles() {
  if (m_pPictures != nullptr) {
    m_pPictures->RemoveAll();
    m_pPictures->SetColumns(5);
    for (const std::string& name : m_pictures.Names()) {
      const std::wstring wideName = GbkToWide(name, Policy::Replacement);
      const std::wstring path = m_pictures.LocalPath(name);
      auto tile = std::make_unique<SkinUI::CHorizontalLayoutUI>();
      tile->SetAttributeList(L"bkcolor=\"0xff113EE1\" width=\"120\" height=\"73\"");
      auto look = std::make_unique<SkinUI::CButtonUI>();
      look->SetNormalImage(path.c_str());
      look->SetHotImage(path.c_str());
      look->SetToolTip(wideName.c_str());
      look->SetUserData(wideName.c_str());
      look->SetName(L"btn_Look");
      auto remove = std::make_unique<SkinUI::CButtonUI>();
      remove->SetAttributeList(L"normalimage=\"file='弹窗/删除原始.png'\" font=\"2\"");
      remove->SetHotImage(L"file='弹窗/删除经过.png'");
      remove->SetToolTip(L"删除");
      remove->SetPadding(RECT{-15, 0, 0, 0});
      remove->SetFixedHeight(15);
      remove->SetFixedWidth(15);
      remove->SetName(L"btn_Delete");
      remove->SetUserData(wideName.c_str());
      // Read-only, a picture is there to look at: nothing offers to delete it.
      remove->SetVisible(m_nEditable != 0);
      tile->AddOwned(std::move(look));
      tile->AddOwned(std::move(remove));
      m_pPictures->AddOwned(std::move(tile));
    }
  }
  ShowPicturesState();
}

// Without a tile the label says why: the pictures are on their way, their list could not
// be read, or the run has none. Only a read that answered with no name is an empty run.
void CExceptionRecordWnd::ShowPicturesState() {
  SkinUI::CControlUI* copyOut = m_pm.FindControl(L"btn_DownLoad");
  SkinUI::CControlUI* okRow = m_pm.FindControl(L"hzok");
  SkinUI::CControlUI* none = m_pm.FindControl(L"NoContextLab");
  if (copyOut == nullptr || okRow == nullptr || none == nullptr) return;
  const bool any = !m_pictures.Names().empty();
  copyOut->SetVisible(any);
  none->SetVisible(!any);
  okRow->SetPadding(RECT{0, any ? 48 : 47, 0, 0});
  switch (m_picturesRead) {
    case PicturesRead::UnderWay:
      none->SetText(L"加载中…");
      break;
    case PicturesRead::Failed:
      none->SetText(L"图片加载失败!");
      break;
    case PicturesRead::Answered: {
      // "No pictures" only when the service said so.
      const std::wstring why = FailureWords::OfRead(m_pictures.ListFailure());
      none->SetText(why.empty() ? kNoPictures : why.c_str());
      break;
    }
  }
}

// The pictures come off the window's thread: a picture server that trickles its bytes
// would otherwise hold the whole dialog. Meanwhile what would fetch again or act on the
// local copies (add, copy out, the tiles) takes no input.
void CExceptionRecordWnd::RefreshPictures() {
  EnablePictureControls(false);
  m_picturesRead = PicturesRead::UnderWay;
  ShowPicturesState();
  m_pictureFetch.Start(
      m_hWnd,
      [pictures = m_pictures]() mutable {
        const bool read = pictures.Fetch();
        return std::make_pair(read, std::move(pictures));
      },
      [this](std::pair<bool, RunPictures> fetched) {
        m_picturesRead = fetched.first ? PicturesRead::Answered : PicturesRead::Failed;
        m_pictures = std::move(fetched.second);
        FillPictureTiles();
        EnablePictureControls(true);
        if (m_nEditable == 0) ShowPicturesRow();
      });
}

// A change to the run's pictures (an upload, a delete) off the window's thread; its
// outcome is told, then the pictures are fetched again, whatever it did. `change`
// returns the toast to show, "" for none.
void CExceptionRecordWnd::StartPictureJob(std::function<std::wstring()> change) {
  EnablePictureControls(false);
  m_pictureFetch.Start(m_hWnd, std::move(change), [this](const std::wstring& told) {
    if (!told.empty()) Toast(told);
    RefreshPictures();
  });
}

void CExceptionRecordWnd::EnablePictureControls(bool enabled) {
  const bool editable = enabled && m_nEditable != 0;
  if (m_pPictures != nullptr) m_pPictures->SetEnabled(editable);
  if (SkinUI::CControlUI* add = m_pm.FindControl(L"btn_Add")) add->SetEnabled(enabled);
  if (SkinUI::CControlUI* copyOut = m_pm.FindControl(L"btn_DownLoad")) copyOut->SetEnabled(enabled);
}

void CExceptionRecordWnd::Notify(SkinUI::UINotifyRecord& msg) {
  if (msg.pSender == nullptr) return;
  const SkinUI::CUIString name = msg.pSender->GetName();
  if (msg.sType == L"textchanged" && name == L"Edit_remark") {
    CountRemark();
    return;
  }
  if (msg.sType != L"click") return;
  if (name == L"btn_close" || name == L"btn_Cancel") {
    Close(2);
  } else if (name == L"btn_Ok") {
    Save();
  } else if (name == L"btn_Add") {
    if (m_pictureFetch.Busy() || m_nEditable == 0) return;
    UploadPictures();
  } else if (name == L"btn_DownLoad") {
    SavePictures();
  } else if (name == L"btn_Delete") {
    DeletePicture(WideToGbk(msg.pSender->GetUserData().GetData()));
  } else if (name == L"btn_Look") {
    ViewPicture(WideToGbk(msg.pSender->GetUserData().GetData()));
  }
}

void CExceptionRecordWnd::CountRemark() {
  SkinUI::CControlUI* counter = m_pm.FindControl(L"textNumberlab");
  if (counter == nullptr || m_pRemark == nullptr) return;
  const int length = m_pRemark->GetText().GetLength();
  if (length <= 0) return;
  counter->SetText((std::to_wstring(length) + L"/100").c_str());
}

// The boxes and the remark are read here; the writes go off the dialog's thread, the
// records' anomalies first and the remark after, while nothing that would change them or
// send them again takes input. The dialog closes with 1 once all were accepted.
void CExceptionRecordWnd::Save() {
  if (m_saving || !CheckSavableTexts(m_hWnd, {m_pRemark})) return;
  SaveJob job;
  job.planId = m_nPlanId;
  job.timeKey = m_strTimeKey;
  job.record = m_record;
  job.remark = m_pRemark == nullptr ? std::string() : WideToGbk(m_pRemark->GetText().GetData());
  for (const RecordAreaInfo& area : m_listAreas) {
    for (const RecordPositionInfo& record : area.listPosition) {
      if (record.ID <= 0) continue;
      auto* box = m_pm.FindControlAs<SkinUI::COptionUI>((L"PositionDeviceCK" + std::to_wstring(record.ID)).c_str());
      job.records.emplace_back(record, box != nullptr && box->IsSelected() ? 1 : 0);
    }
  }
  SetSaving(true);
  m_saveWorker.Start(
      m_hWnd, [job = std::move(job)] { return job.Run(); },
      [this](SaveJob::Outcome outcome) {
        SetSaving(false);
        // A second press after a refused update must not add the record again.
        if (outcome.addedId >= 0) {
          m_record.iID = outcome.addedId;
          m_record.iPlanID = m_nPlanId;
          m_record.strTime = m_strTimeKey;
        }
        if (outcome.refused) {
          // The server's refusal keeps the dialog's own text.
          const bool told = outcome.failure.Failed() && outcome.failure.Kind() != CommonTools::FailureKind::Refused;
          ShowMessage(told ? FailureWords::OfWrite(outcome.failure, L"添加") : std::wstring(L"添加失败!"), m_hWnd,
                      MessageKind::Failure);
          return;
        }
        Toast(L"添加完成!");
        Close(1);
      },
      m_route,
      [told = m_routed](SaveJob::Outcome outcome) {
        if (told) told(!outcome.refused);
      });
}

void CExceptionRecordWnd::RouteSaveTo(HWND page, std::function<void(bool saved)> told) {
  m_route = page;
  m_routed = std::move(told);
}

CExceptionRecordWnd::SaveJob::Outcome CExceptionRecordWnd::SaveJob::Run() const {
  DAL_PatrolServer server;
  Outcome outcome;
  for (const auto& [record, abnormal] : records) {
    const DalResult<int> result = server.DAL_InspectRecord_Update(
        record.ID, record.iType, planId, record.PositionDeviceID, record.strInspectPeopleID, record.strDate,
        TimeOfDay(record.strTime), record.iState, record.iResult, abnormal, record.strPhoto, record.strSound,
        record.strReserve);
    if (!result.Ok() || result.Value() < 0) outcome.Refuse(result);
  }
  if (this->record.iID < 1) {
    const DalResult<int> id = server.DAL_ExceptionRecord_Add(planId, timeKey, remark);
    if (!id.Ok() || id.Value() < 0) {
      outcome.Refuse(id);
    } else {
      outcome.addedId = id.Value();
    }
  } else {
    const DalResult<int> updated =
        server.DAL_ExceptionRecord_Update(this->record.iID, this->record.iPlanID, this->record.strTime, remark);
    if (!updated.Ok() || updated.Value() < 0) outcome.Refuse(updated);
  }
  return outcome;
}

void CExceptionRecordWnd::SetSaving(bool saving) {
  m_saving = saving;
  EnableSave(!saving);
  m_savingButton.Show(m_pm.FindControl(L"btn_Ok"), saving);
  if (m_pCheckpoints != nullptr) m_pCheckpoints->SetEnabled(!saving);
}

// Whatever the choice, the pictures are fetched again afterwards.
void CExceptionRecordWnd::UploadPictures() {
  const std::vector<std::string> paths = ChoosePictures();
  const std::wstring refusal = RefusalOfChoice(paths);
  if (!refusal.empty()) {
    Toast(refusal);
    RefreshPictures();
    return;
  }
  // Sent one after the other off the dialog's thread, then the pictures are fetched again
  // whatever the uploads did.
  StartPictureJob([paths, planId = m_nPlanId, timeKey = m_strTimeKey] {
    DAL_PatrolServer server;
    int uploaded = 0;
    int refused = 0;
    CommonTools::RequestFailure failure;
    for (const std::string& path : paths) {
      if (!IsPictureFile(path)) continue;
      const DalResult<int> sent = server.DAL_UploadPic(path, planId, timeKey, 1, FileNameOf(path));
      if (sent.Ok() && sent.Value() >= 1) {
        ++uploaded;
        continue;
      }
      ++refused;
      if (!failure.Failed() && !sent.Ok()) failure = sent.Failure();
    }
    if (refused > 0) return failure.Failed() ? FailureWords::OfWrite(failure, L"上传") : std::wstring(L"上传失败!");
    return uploaded > 0 ? std::wstring(L"上传成功") : std::wstring();
  });
}

// What is wrong with the chosen files as a whole; "" when they may go.
std::wstring CExceptionRecordWnd::RefusalOfChoice(const std::vector<std::string>& paths) {
  if (paths.size() > static_cast<size_t>(kMostPictures)) return L"最多上传30张照片!";
  if (paths.empty()) return L"所选文件为空!";
  for (const std::string& path : paths) {
    if (FileNameOf(path).size() > kLongestPictureName) {
      return L"所选图片-" + GbkToWide(path, Policy::Replacement) + L"-名字过长请修改后上传!";
    }
  }
  return std::wstring();
}

std::vector<std::string> CExceptionRecordWnd::ChoosePictures() const {
  std::vector<wchar_t> answer(kChosenFilesBuffer, L'\0');
  OPENFILENAMEW dialog = {};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = nullptr;
  dialog.lpstrFilter = L"媒体文件( 图片)\0*.jpg;*.jpeg;*.png;*.bmp\0\0";
  dialog.lpstrFile = answer.data();
  dialog.nMaxFile = kChosenFilesBuffer;
  dialog.lpstrTitle = L"选择文件";
  dialog.Flags = OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  if (::GetOpenFileNameW(&dialog) == FALSE) return {};
  std::vector<std::string> paths;
  for (const std::wstring& path : ChosenPaths(answer)) {
    // A character GBK lacks would reach the service as "?", and two such pictures under
    // one name: the file is left out, and the log says why.
    bool complete = false;
    std::string gbk = WideToGbk(path, Policy::DefaultChar, &complete);
    if (!complete) {
      DalLog::InfoLine("上传图片失败，名称含有无法保存的字符：" + gbk + "\n");
      continue;
    }
    // The service lists a run's pictures joined by "&": one so named would come back as
    // two names of pictures that are not there, and never as itself.
    if (FileNameOf(gbk).find('&') != std::string::npos) {
      DalLog::InfoLine("上传图片失败，名称含有&：" + gbk + "\n");
      continue;
    }
    paths.push_back(std::move(gbk));
  }
  return paths;
}

void CExceptionRecordWnd::SavePictures() {
  const std::string folder = ChooseSaveFolder();
  if (folder.empty()) return;
  if (folder.size() >= kFolderLimit) {
    Toast(L"下载路径过长，请重新选择下载路径!");
    return;
  }
  const std::string planName = g_mapInspectPlan.Read([this](const std::map<int, InspectPlanInfo>& plans) {
    const auto plan = plans.find(m_nPlanId);
    return plan == plans.end() ? std::string() : plan->second.strName;
  });
  const std::string target = CommonTools::join_path(folder, PlanFileName(planName));
  const CStringW wideTarget = CommonTools::string_to_cstring(target);
  if (!PathExists(wideTarget, true) && ::CreateDirectoryW(wideTarget, nullptr) == FALSE) return;
  Toast(CopyPictureFile(target) ? L"下载成功!" : L"下载失败!");
}

std::string CExceptionRecordWnd::ChooseSaveFolder() const {
  wchar_t displayName[MAX_PATH] = {0};
  BROWSEINFOW info = {};
  info.hwndOwner = nullptr;
  info.pidlRoot = nullptr;
  info.pszDisplayName = displayName;
  info.lpszTitle = L"从下面选文件夹目录:";
  info.ulFlags = BIF_RETURNFSANCESTORS;
  auto item = ::SHBrowseForFolderW(&info);
  if (item == nullptr) return std::string();
  wchar_t path[MAX_PATH] = {0};
  const BOOL isFolder = ::SHGetPathFromIDListW(item, path);
  ::CoTaskMemFree(item);
  return isFolder ? WideToGbk(path) : std::string();
}

bool CExceptionRecordWnd::CopyPictureFile(const std::string& target) const {
  return CopyFolderInto(m_pictures.RunFolder(), GbkToWide(target, Policy::Replacement));
}

// Only who may change the record deletes its pictures, whatever sent the click.
void CExceptionRecordWnd::DeletePicture(const std::string& name) {
  if (m_nEditable == 0 || m_pictureFetch.Busy()) return;
  if (!ShowMessage(L"是否删除图片：" + GbkToWide(name, Policy::Replacement) + L"?", m_hWnd, MessageKind::Question)) return;
  const std::string path = WideToGbk(m_pictures.LocalPath(name));
  StartPictureJob([path, name, planId = m_nPlanId, timeKey = m_strTimeKey] {
    const DalResult<int> removed = DAL_PatrolServer().DAL_UploadPic(path, planId, timeKey, 16, name);
    if (!removed.Ok()) return FailureWords::OfWrite(removed.Failure(), L"删除");
    return L"删除" + GbkToWide(name, Policy::Replacement) + L"成功!";
  });
}

void CExceptionRecordWnd::ViewPicture(const std::string& name) const {
  if (!CommonTools::is_plain_file_name(name)) return;
  // Quoted: the program folder may hold a space, as "Program Files" does.
  const std::string path = WideToGbk(m_pictures.LocalPath(name));
  const std::string command = "rundll32.exe C:\\Windows\\System32\\shimgvw.dll,ImageView_Fullscreen \"" + path + "\"";
  // A viewer that could not start (no xdg-open) is said so, rather than nothing
  // happening at the click.
  if (::WinExec(command.c_str(), SW_SHOWNORMAL) <= 31) ShowCannotOpen(m_hWnd);
}
