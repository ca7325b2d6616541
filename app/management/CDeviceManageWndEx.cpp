/*
 * Runs the device management page, which has two tabs. The readers tab lists every reader that
 * matches the search, as rows whose cells are made when they first come on screen, with
 * fingerprint counts fetched per reader on a background worker. The checkpoints tab lists matching
 * checkpoints a page of kRowsPerPage at a time. Both tabs filter cached maps by the search text,
 * and m_tab decides which one OnSearch refills. Notify routes clicks to paging, modal add and edit
 * dialogs, and deletes. Deletes run on m_deleter with changes disabled until the result comes
 * back. m_listedReaders and m_filtered map row positions to ids.
 */
#include "app/management/CDeviceManageWndEx.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <regex>
#include <string>

#include "app/management/CAddDevicePositionWnd.h"
#include "app/management/CAddDeviceWnd.h"
#include "app/management/CDeferredRowUI.h"
#include "app/management/InspectDeviceColumns.h"
#include "app/management/InspectPosDeviceColumns.h"
#include "app/shell/lists/UnreadList.h"
#include "app/shell/PageArea.h"
#include "app/shell/dialogs/BkWindow.h"
#include "app/shell/lists/ListRows.h"
#include "app/shell/messages/FailureWords.h"
#include "app/shell/player/OpenCameraDialog.h"
#include "app/shell/messages/ShellServices.h"
#include "app/shell/messages/ShowMessage.h"
#include "data/access/DAL_PatrolServer.h"
#include "data/access/StartupCaches.h"
#include "platform/base/text/CodePage.h"
#include "ui/controls/lists/CListHeaderUI.h"
#include "ui/controls/lists/CListUI.h"
#include "ui/controls/buttons/COptionUI.h"
#include "ui/core/control/CContainerUI.h"
#include "ui/core/control/CHorizontalLayoutUI.h"
#include "ui/core/control/ControlAs.h"

namespace {

using platform::codepage::GbkToWide;
using platform::codepage::WideToGbk;

const wchar_t kEditHot[] = L"4设备管理/编辑经过.png";
const wchar_t kEditNormal[] = L"4设备管理/编辑原始.png";
const wchar_t kDeleteHot[] = L"4设备管理/删除经过.png";
const wchar_t kDeleteNormal[] = L"4设备管理/删除原始.png";
// The same image, drawn into the given rectangle, serves as both the hot and the normal state of
// the camera button.
const wchar_t kCameraImage[] = L"file='4设备管理/摄像头.png' dest='2,0,20,19'";
// Beyond any page count: a longer number is out of range, and never overflows.
const std::size_t kLongestPageNumber = 9;

int PagesFor(int count) {
  // Ceiling division: 0 items make 0 pages, an exact multiple of kRowsPerPage makes that many
  // pages, and one item more adds a page.
  return count / CDeviceManageWndEx::kRowsPerPage + (count % CDeviceManageWndEx::kRowsPerPage != 0 ? 1 : 0);
}

// Buttons carry their row's id as user data text. Text that does not start with digits gives 0.
int IdOf(const SkinUI::CControlUI* sender) { return std::atoi(WideToGbk(sender->GetUserData().GetData()).c_str()); }

}  // namespace

LPCTSTR CDeviceManageWndEx::GetWindowClassName() const { return L"CDeviceManageWndEx"; }

SkinUI::CUIString CDeviceManageWndEx::GetSkinXmlName() const { return L"DeviceManageWndEx.xml"; }

void CDeviceManageWndEx::OnSkinBuilt() {
  m_workArea = PageArea::Place(m_hWnd);
  FindControls();
  // The readers tab is shown first. The controls must be found before any list is filled.
  m_tab = TAB_READERS;
  FillReaderList();
}

void CDeviceManageWndEx::FindControls() {
  m_pCount = m_pm.FindControl(L"label_DeviceNum");
  if (m_pCount != nullptr) m_pCount->SetAttributeList(L"textcolor=\"0xffd7f334\"");
  m_pSearch = m_pm.FindControl(L"Rich_DeviceFind");
  m_pFind = m_pm.FindControl(L"btn_Devicefind");
  m_pAdd = m_pm.FindControl(L"AddDeviceBtn");
  m_pReaders = m_pm.FindControlAs<SkinUI::CListUI>(L"DeviceListManager");
  m_pCheckpoints = m_pm.FindControlAs<SkinUI::CListUI>(L"PosDeviceList");
  m_pPager = m_pm.FindControl(L"PageShow_Device");
  m_pClear = m_pm.FindControl(L"btn_clear");
}

void CDeviceManageWndEx::FocusFindButton() {
  if (m_pFind != nullptr) m_pFind->SetFocus();
}

void CDeviceManageWndEx::SetCount(int count) {
  if (m_pCount == nullptr) return;
  const std::wstring text = std::to_wstring(count);
  m_pCount->SetText(text.c_str());
  m_pCount->SetToolTip(text.c_str());
  // Each digit gets 15 pixels of width, so a count of 123 gets 45.
  m_pCount->SetFixedWidth(15 * static_cast<int>(text.size()));
}

void CDeviceManageWndEx::ShowNoContent(bool empty, SkinUI::CControlUI* list, SkinUI::CControlUI* pager) {
  SkinUI::CControlUI* placeholder = m_pm.FindControl(L"hlNoContent");
  // Without the placeholder control, neither the list nor the pager changes visibility.
  if (placeholder == nullptr) return;
  if (!empty) {
    if (pager != nullptr) pager->SetVisible(true);
    list->SetVisible(true);
    placeholder->SetVisible(false);
    return;
  }
  if (pager != nullptr) pager->SetVisible(false);
  list->SetVisible(false);
  placeholder->SetVisible(true);
  // The padding is computed again from the page's work area each time the placeholder is shown.
  placeholder->SetPadding(PageArea::NoContentPadding(m_workArea));
}

// Each reader's count is a request of its own: a school's hundreds of readers would hold
// the page for seconds, so the rows come from the cache and the counts follow. A row's
// cells are made when it first comes on screen, from the cache as it is then.
void CDeviceManageWndEx::FillReaderList() {
  // Both lists are needed because both are cleared and their visibility is swapped.
  if (m_pReaders == nullptr || m_pCheckpoints == nullptr) return;
  m_pReaders->RemoveAll();
  m_pCheckpoints->RemoveAll();
  m_pCheckpoints->SetVisible(false);
  m_pReaders->SetVisible(true);
  // The index of each entry is its row in the list; FillReaderRow and ShowFingerprintCount rely on
  // this.
  m_listedReaders.clear();
  const std::string search = m_pSearch != nullptr ? WideToGbk(m_pSearch->GetText().GetData()) : std::string();
  g_mapInspectDevice.Read([&](const std::map<int, InspectDeviceInfo>& readers) {
    for (const auto& [id, reader] : readers) {
      // The match compares GBK bytes of the name. An empty search keeps every reader, in the map's
      // key order.
      if (!search.empty() && reader.strName.find(search) == std::string::npos) continue;
      m_listedReaders.push_back(id);
    }
  });
  for (std::size_t row = 0; row < m_listedReaders.size(); ++row) {
    auto item = std::make_unique<CDeferredRowUI>([this](CDeferredRowUI& placed) { FillReaderRow(placed); });
    // A fixed height gives the list its full scroll size before any cells exist.
    item->SetFixedHeight(60);
    m_pReaders->AddOwnedAt(std::move(item), static_cast<int>(row));
  }
  SetCount(static_cast<int>(m_listedReaders.size()));
  ShowNoContent(m_listedReaders.empty(), m_pReaders, nullptr);
  TellUnread(StartupList::Readers);
  // Counts arrive later. Rows already filled get them through ShowFingerprintCounts, and rows
  // filled afterwards read them from m_fingerprintCounts.
  FetchFingerprintCounts();
}

// A reader deleted since the list was made leaves its row empty until the next listing.
void CDeviceManageWndEx::FillReaderRow(CDeferredRowUI& item) {
  const int row = item.GetIndex();
  if (row < 0 || row >= static_cast<int>(m_listedReaders.size())) return;
  const SkinUI::CListHeaderUI* header = m_pReaders->GetHeader();
  const int cells = header != nullptr ? header->GetCount() : 0;
  // The cells are made before the cache lookup, so a reader that is gone leaves an empty row of
  // the right shape.
  for (int i = 0; i < cells; ++i) item.AddOwned(std::make_unique<SkinUI::CHorizontalLayoutUI>());
  const int id = m_listedReaders[static_cast<std::size_t>(row)];
  const std::optional<InspectDeviceInfo> reader = g_mapInspectDevice.Find(id);
  if (!reader) return;
  std::optional<std::size_t> fingerprints;
  if (const auto known = m_fingerprintCounts.find(id); known != m_fingerprintCounts.end()) {
    fingerprints = known->second;
  }
  const ListColumns<InspectDeviceRow>& columns = InspectDeviceColumns::Table();
  // row + 1 is the serial number shown. The count, when absent, leaves its cell empty.
  columns.Fill(m_pReaders, row, InspectDeviceRow{id, &*reader, fingerprints}, row + 1);
  const int buttons = columns.IndexOf(L"btn_EditDevice");
  const std::wstring idText = std::to_wstring(id);
  // The edit and delete buttons share one column, placed apart by their offsets. Both carry the id
  // text that IdOf reads back.
  ListSetButtonCell(m_pReaders, row, buttons, 12, 12, L"41,22,0,0", L"btn_EditDevice", kEditHot, kEditNormal,
                    L"编辑", idText, 0);
  ListSetButtonCell(m_pReaders, row, buttons, 11, 13, L"71,21,0,0", L"btn_DeleteDevice", kDeleteHot, kDeleteNormal,
                    L"删除", idText, 0);
  // Fill receives only a count, so a failed read is written into the cell afterwards.
  if (m_fingerprintFailures.count(id) != 0) ShowFingerprintCount(row);
}

// A new list's fetch replaces the one on its way, which stops between two readers.
void CDeviceManageWndEx::FetchFingerprintCounts() {
  // An empty list stops any fetch that is still running.
  if (m_listedReaders.empty()) {
    m_fingerprintFetch.Stop();
    return;
  }
  struct Counts {
    std::map<int, std::size_t> read;
    std::map<int, CommonTools::RequestFailure> failed;
  };
  m_fingerprintFetch.Start(
      m_hWnd,
      [readers = m_listedReaders](const platform::WindowWorker::StopFlag& stop) {
        Counts counts;
        DAL_PatrolServer server;
        for (int id : readers) {
          // The stop flag is checked only between readers, so a request in flight completes first.
          if (stop) break;
          const DalResult<std::list<FingerprintInfo>> fingerprints = server.DAL_Fingerprint_GetByPeopleID(id);
          if (fingerprints.Ok()) {
            counts.read[id] = fingerprints.Value().size();
          } else {
            counts.failed[id] = fingerprints.Failure();
          }
        }
        return counts;
      },
      [this](Counts counts) {
        // A reader read now drops an older failure, and a failed one drops an older count. Each id
        // is therefore in at most one of the two maps.
        for (const auto& [id, count] : counts.read) {
          m_fingerprintCounts[id] = count;
          m_fingerprintFailures.erase(id);
        }
        for (auto& [id, failure] : counts.failed) {
          m_fingerprintCounts.erase(id);
          m_fingerprintFailures[id] = std::move(failure);
        }
        ShowFingerprintCounts();
      });
}

// A reader whose count is not known yet shows an empty cell; one whose fingerprints could
// not be read says so, never a count of none; a row not on screen yet takes its count when
// it comes.
void CDeviceManageWndEx::ShowFingerprintCounts() {
  if (m_pReaders == nullptr) return;
  for (std::size_t row = 0; row < m_listedReaders.size(); ++row) ShowFingerprintCount(static_cast<int>(row));
}

void CDeviceManageWndEx::ShowFingerprintCount(int row) {
  const int id = m_listedReaders[static_cast<std::size_t>(row)];
  std::wstring text;
  std::wstring tip;
  if (const auto known = m_fingerprintCounts.find(id); known != m_fingerprintCounts.end()) {
    text = tip = std::to_wstring(known->second);
  } else if (const auto failed = m_fingerprintFailures.find(id); failed != m_fingerprintFailures.end()) {
    text = L"读取失败";
    tip = FailureWords::OfRead(failed->second);
  } else {
    // With neither a count nor a failure, the cell keeps whatever it shows.
    return;
  }
  const int countColumn = InspectDeviceColumns::Table().IndexOf(L"csBoundPersonNumber");
  auto* item = SkinUI::ControlAs<SkinUI::CContainerUI>(m_pReaders->GetItemAt(row));
  auto* cell = item != nullptr ? SkinUI::ControlAs<SkinUI::CContainerUI>(item->GetItemAt(countColumn)) : nullptr;
  // A row not yet filled has no cell containers, so nothing is written. The row takes its count
  // when it is filled.
  if (cell == nullptr || cell->GetCount() == 0) return;
  cell->GetItemAt(0)->SetText(text.c_str());
  cell->GetItemAt(0)->SetToolTip(tip.c_str());
}

// The count comes from the last checkpoint listing, not from the cache as it is now.
int CDeviceManageWndEx::PageCount() const { return PagesFor(static_cast<int>(m_filtered.size())); }

void CDeviceManageWndEx::SetPagerButtons(int page, int pageCount) {
  // On page 1 the previous button is disabled. On the last page the next button is disabled, so
  // with a single page both are.
  if (SkinUI::CControlUI* prev = m_pm.FindControl(L"btn_prev_page_Device")) prev->SetEnabled(page != 1);
  if (SkinUI::CControlUI* next = m_pm.FindControl(L"btn_next_page_Device")) next->SetEnabled(page != pageCount);
}

void CDeviceManageWndEx::FillPositionList(int page, bool lastPage) {
  if (m_pReaders == nullptr || m_pCheckpoints == nullptr) return;
  m_filtered.clear();
  m_pReaders->RemoveAll();
  m_pCheckpoints->RemoveAll();
  m_pCheckpoints->SetVisible(true);
  m_pReaders->SetVisible(false);
  const std::string search = m_pSearch != nullptr ? WideToGbk(m_pSearch->GetText().GetData()) : std::string();
  g_mapInspectPosDevice.Read([&](const std::map<int, InspectPosDeviceInfo>& checkpoints) {
    for (const auto& [id, checkpoint] : checkpoints) {
      if (search.empty() || checkpoint.strName.find(search) != std::string::npos) m_filtered.push_back(id);
    }
  });
  const int count = static_cast<int>(m_filtered.size());
  const int pageCount = PagesFor(count);
  // lastPage jumps to the final page of the new listing.
  if (lastPage) page = pageCount;
  // This also catches a listing with no matches, where pageCount is 0. The list stays cleared, and
  // m_page and the page labels keep their old values.
  if (page > pageCount || page < 1) {
    SetCount(count);
    ShowNoContent(count == 0, m_pCheckpoints, m_pPager);
    TellUnread(StartupList::Checkpoints);
    return;
  }
  SetPagerButtons(page, pageCount);
  m_page = page;
  if (SkinUI::CControlUI* pages = m_pm.FindControl(L"page_count_Device")) {
    const std::wstring text = L"共" + std::to_wstring(pageCount) + L"页";
    pages->SetText(text.c_str());
    pages->SetToolTip(text.c_str());
  }
  if (SkinUI::CControlUI* current = m_pm.FindControl(L"current_page_Device")) {
    current->SetText(std::to_wstring(page).c_str());
  }
  const ListColumns<InspectPosDeviceInfo>& columns = InspectPosDeviceColumns::Table();
  const int camera = columns.IndexOf(L"btn_Cam");
  const int buttons = columns.IndexOf(L"btn_EditPosDevice");
  // For page 3, the positions run from 2 * kRowsPerPage up to, but not including, 3 *
  // kRowsPerPage.
  const int first = (page - 1) * kRowsPerPage;
  for (int position = first; position < count && position < first + kRowsPerPage; ++position) {
    // position - first is the row within the page. A negative result means no row was inserted.
    const int row = ListInsertRow(m_pCheckpoints, position - first, 60);
    if (row < 0) continue;
    const std::optional<InspectPosDeviceInfo> found = g_mapInspectPosDevice.Find(m_filtered[position]);
    // A checkpoint gone from the cache since the listing leaves its row empty.
    if (!found) continue;
    const InspectPosDeviceInfo& checkpoint = *found;
    columns.Fill(m_pCheckpoints, row, checkpoint, position + 1);
    const std::wstring idText = std::to_wstring(checkpoint.iID);
    // Without a camera id or name, the cell shows a plain text in the column's colour instead of a
    // button.
    if (checkpoint.strCameraID.empty() && checkpoint.strCamName.empty()) {
      ListSetTextCell(m_pCheckpoints, row, camera, L"--", L"csCam", columns.All()[camera].colour(checkpoint));
    } else {
      ListSetButtonCell(m_pCheckpoints, row, camera, 100, 19, L"60,22,0,0", L"btn_Cam", kCameraImage, kCameraImage,
                        GbkToWide(checkpoint.strCamName), idText, 1);
    }
    ListSetButtonCell(m_pCheckpoints, row, buttons, 12, 12, L"46,22,0,0", L"btn_EditPosDevice", kEditHot, kEditNormal,
                      L"编辑", idText, 0);
    ListSetButtonCell(m_pCheckpoints, row, buttons, 11, 13, L"76,22,0,0", L"btn_DeletePosDevice", kDeleteHot,
                      kDeleteNormal, L"删除", idText, 0);
  }
  SetCount(count);
  ShowNoContent(count == 0, m_pCheckpoints, m_pPager);
  // The pager appears only when there are at least 2 pages.
  if (m_pPager != nullptr) m_pPager->SetVisible(pageCount >= 2);
  TellUnread(StartupList::Checkpoints);
}

void CDeviceManageWndEx::TellUnread(StartupList list) {
  UnreadList::Tell(list, m_pCount, m_pm.FindControl(L"hlNoContent"), L"暂无内容");
}

void CDeviceManageWndEx::PrevPositionPage() {
  // Paging does nothing when neither pager button exists on the skin.
  if (m_pm.FindControl(L"btn_prev_page_Device") == nullptr && m_pm.FindControl(L"btn_next_page_Device") == nullptr) {
    return;
  }
  if (m_page <= 1) return;
  FillPositionList(m_page - 1, false);
}

void CDeviceManageWndEx::NextPositionPage() {
  if (m_pm.FindControl(L"btn_prev_page_Device") == nullptr && m_pm.FindControl(L"btn_next_page_Device") == nullptr) {
    return;
  }
  if (m_page >= PageCount()) return;
  FillPositionList(m_page + 1, false);
}

void CDeviceManageWndEx::GotoPositionPage() {
  SkinUI::CControlUI* current = m_pm.FindControl(L"current_page_Device");
  if (current == nullptr) return;
  const std::wstring text = current->GetText().GetData();
  if (text.empty()) {
    ShowMessage(L"跳转页数不能为空!", m_hWnd, MessageKind::Note);
    return;
  }
  // Only digits are accepted, so signs, spaces and other characters are refused before any number
  // is read.
  if (!std::regex_match(WideToGbk(text), std::regex("^[0-9]+$"))) {
    ShowMessage(L"跳转页数必须为数字!", m_hWnd, MessageKind::Note);
    return;
  }
  const int pageCount = PageCount();
  const std::string digits = WideToGbk(text);
  const std::size_t significant = digits.find_first_not_of('0');
  // Leading zeros do not count toward the length, so "00012" is page 12. More than
  // kLongestPageNumber significant digits gives -1, and atoi is never given a number it would
  // overflow. All zeros leaves significant at npos and gives page 0.
  const bool tooLong = significant != std::string::npos && digits.size() - significant > kLongestPageNumber;
  const int page = tooLong ? -1 : std::atoi(digits.c_str());
  if (page < 1 || page > pageCount) {
    // No message is shown when there are no pages at all.
    if (pageCount != 0) ShowMessage(L"超过页数限制!", m_hWnd, MessageKind::Note);
    return;
  }
  FillPositionList(page, false);
}

void CDeviceManageWndEx::OnSearch() {
  if (m_tab == TAB_READERS) {
    FillReaderList();
  } else {
    FillPositionList(1, false);
  }
}

void CDeviceManageWndEx::Notify(SkinUI::UINotifyRecord& msg) {
  if (msg.pSender == nullptr) return;
  const SkinUI::CUIString name = msg.pSender->GetName();
  if (msg.sType == L"selectchanged") {
    const bool readers = name == L"tabDevice";
    if (!readers && name != L"tabPositionDevice") return;
    auto* option = SkinUI::ControlAs<SkinUI::COptionUI>(msg.pSender);
    // The tab that loses its selection also sends selectchanged, and it is ignored.
    if (option != nullptr && !option->IsSelected()) return;
    if (m_pSearch != nullptr) m_pSearch->SetText(L"");
    // The pager belongs to the checkpoints tab only.
    if (m_pPager != nullptr) m_pPager->SetVisible(!readers);
    m_tab = readers ? TAB_READERS : TAB_CHECKPOINTS;
    OnSearch();
    return;
  }
  if (msg.sType == L"return") {
    if (name == L"Rich_DeviceFind") OnSearch();
    return;
  }
  if (msg.sType == L"textchanged") {
    if (name != L"Rich_DeviceFind") return;
    // The clear button shows only while there is search text. Every change of the text refilters
    // the list.
    if (m_pClear != nullptr) m_pClear->SetVisible(!msg.pSender->GetText().IsEmpty());
    OnSearch();
    return;
  }
  if (msg.sType != L"click") return;
  // Rows made while a delete is on its way come enabled: their clicks wait for it too.
  const bool changes = name == L"AddDeviceBtn" || name == L"btn_EditDevice" || name == L"btn_EditPosDevice" ||
                       name == L"btn_DeleteDevice" || name == L"btn_DeletePosDevice";
  // While a delete is pending, add, edit and delete are refused; search, paging and the camera
  // still work.
  if (changes && m_deleter.Busy()) return;
  if (name == L"btn_Devicefind") {
    OnSearch();
  } else if (name == L"btn_clear") {
    if (m_pSearch != nullptr) m_pSearch->SetText(L"");
  } else if (name == L"btn_prev_page_Device") {
    PrevPositionPage();
  } else if (name == L"btn_next_page_Device") {
    NextPositionPage();
  } else if (name == L"btn_goto_Device") {
    GotoPositionPage();
  } else if (name == L"AddDeviceBtn") {
    if (m_tab == TAB_READERS) {
      AddReader();
    } else {
      AddCheckpoint();
    }
  } else if (name == L"btn_EditDevice") {
    EditReader(IdOf(msg.pSender));
  } else if (name == L"btn_EditPosDevice") {
    EditCheckpoint(IdOf(msg.pSender));
  } else if (name == L"btn_Cam") {
    PlayCamera(IdOf(msg.pSender));
  } else if (name == L"btn_DeleteDevice") {
    DeleteReader(IdOf(msg.pSender));
  } else if (name == L"btn_DeletePosDevice") {
    DeleteCheckpoint(IdOf(msg.pSender));
  }
}

// Dialogs are parented to the shade window when it exists, so they sit above it.
HWND CDeviceManageWndEx::ShadeOrPage() const { return g_pBkWnd != nullptr ? g_pBkWnd->GetHWND() : m_hWnd; }

void CDeviceManageWndEx::ShowShade(bool show) const {
  if (g_pBkWnd != nullptr) g_pBkWnd->ShowWindow(show, show);
}

void CDeviceManageWndEx::AddReader() {
  ShowShade(true);
  auto dialog = std::make_unique<CAddDeviceWnd>(DialogMode::Add);
  UINT result = 0;
  if (dialog->CreateWithStyle(ShadeOrPage(), L"新增巡更设备", 0, 0) != nullptr) {
    dialog->CenterWindow();
    // When the dialog cannot be created, result stays 0: the shade is hidden and nothing is
    // refreshed.
    result = dialog->ShowModal();
  }
  ShowShade(false);
  // A result of 1 is taken as a save, and only then is the list refilled and the toast shown.
  if (result != 1) return;
  FillReaderList();
  ShowToast(L"添加成功!", 3);
}

void CDeviceManageWndEx::EditReader(int id) {
  // An id missing from the cache loads a default-constructed reader into the dialog.
  const InspectDeviceInfo reader = g_mapInspectDevice.Find(id).value_or(InspectDeviceInfo{});
  ShowShade(true);
  auto dialog = std::make_unique<CAddDeviceWnd>(DialogMode::Edit);
  UINT result = 0;
  if (dialog->CreateWithStyle(ShadeOrPage(), L"编辑巡更设备", 0, 0) != nullptr) {
    dialog->LoadDevice(reader);
    dialog->CenterWindow();
    result = dialog->ShowModal();
  }
  ShowShade(false);
  if (result != 1) return;
  FillReaderList();
  ShowToast(L"编辑成功!", 3);
}

void CDeviceManageWndEx::AddCheckpoint() {
  ShowShade(true);
  auto dialog = std::make_unique<CAddDevicePositionWnd>(DialogMode::Add);
  // The callback covers a save that finishes after the dialog has closed.
  dialog->RouteSaveTo(m_hWnd, [this](bool saved) { OnCheckpointSavedAfterClose(DialogMode::Add, saved); });
  UINT result = 0;
  if (dialog->CreateWithStyle(m_hWnd, L"添加巡更点设备", 0, 0) != nullptr) {
    dialog->CenterWindow();
    result = dialog->ShowModal();
  }
  ShowShade(false);
  if (result != 1) return;
  // Passing lastPage true reopens the list on its last page rather than on m_page.
  FillPositionList(m_page, true);
  ShowToast(L"添加成功!", 3);
}

void CDeviceManageWndEx::EditCheckpoint(int id) {
  const InspectPosDeviceInfo checkpoint = g_mapInspectPosDevice.Find(id).value_or(InspectPosDeviceInfo{});
  ShowShade(true);
  auto dialog = std::make_unique<CAddDevicePositionWnd>(DialogMode::Edit);
  dialog->RouteSaveTo(m_hWnd, [this](bool saved) { OnCheckpointSavedAfterClose(DialogMode::Edit, saved); });
  UINT result = 0;
  if (dialog->CreateWithStyle(ShadeOrPage(), L"编辑巡更点设备", 0, 0) != nullptr) {
    dialog->LoadPosition(checkpoint);
    dialog->CenterWindow();
    result = dialog->ShowModal();
  }
  ShowShade(false);
  if (result != 1) return;
  FillPositionList(m_page, true);
  ShowToast(L"编辑成功!", 3);
}

// The dialog was closed while its save was on its way: the page shows what the server
// ended with.
void CDeviceManageWndEx::OnCheckpointSavedAfterClose(DialogMode mode, bool saved) {
  if (!saved) {
    ShowMessage(CAddDevicePositionWnd::SaveFailureText(mode), m_hWnd, MessageKind::Failure);
    return;
  }
  // The list is refilled only while the checkpoints tab is showing; the toast is shown on either
  // tab.
  if (m_tab == TAB_CHECKPOINTS) FillPositionList(m_page, true);
  ShowToast(mode == DialogMode::Add ? L"添加成功!" : L"编辑成功!", 3);
}

void CDeviceManageWndEx::PlayCamera(int id) { OpenCameraDialog(ShadeOrPage(), id); }

// The audit entry follows the delete on the worker, as the server saw them happen.
void CDeviceManageWndEx::DeleteReader(int id) {
  if (!ShowMessage(L"是否删除巡更设备?", m_hWnd, MessageKind::Question)) return;
  if (m_deleter.Busy()) return;
  // The name is taken from the cache before the delete, for the log entry. A reader missing from
  // the cache is deleted without a log entry.
  const std::optional<InspectDeviceInfo> cached = g_mapInspectDevice.Find(id);
  // The add button and both lists stay disabled until OnReaderDeleted runs.
  SetChangesEnabled(false);
  m_deleter.Start(
      m_hWnd,
      [id, name = cached ? std::optional<std::string>(cached->strName) : std::nullopt] {
        DAL_PatrolServer server;
        const DalResult<int> result = server.DAL_InspectDevice_Delete(id);
        // A failed delete returns its failure and writes no log entry.
        if (!result.Ok()) return result.Failure();
        if (name) server.DAL_SystemLog_Add("删除巡更设备-" + *name);
        // A default RequestFailure is what OnReaderDeleted treats as success.
        return CommonTools::RequestFailure();
      },
      [this, id](const CommonTools::RequestFailure& failure) { OnReaderDeleted(failure, id); });
}

void CDeviceManageWndEx::OnReaderDeleted(const CommonTools::RequestFailure& failure, int id) {
  // Changes are enabled again on success and on failure alike.
  SetChangesEnabled(true);
  if (failure.Failed()) {
    ShowToast(FailureWords::OfWrite(failure, L"删除"), 3);
    return;
  }
  // The cache entry is erased, and the list refilled, only when the entry is still cached.
  if (g_mapInspectDevice.Find(id)) {
    g_mapInspectDevice.Erase(id);
    if (m_tab == TAB_READERS) FillReaderList();
  }
  ShowToast(L"删除成功!", 3);
}

void CDeviceManageWndEx::SetChangesEnabled(bool enabled) {
  for (SkinUI::CControlUI* control : {m_pAdd, static_cast<SkinUI::CControlUI*>(m_pReaders),
                                      static_cast<SkinUI::CControlUI*>(m_pCheckpoints)}) {
    if (control != nullptr) control->SetEnabled(enabled);
  }
}

bool CDeviceManageWndEx::CheckpointInUse(int id) {
  std::vector<int> routes;
  // The route ids are gathered first, so the read of the routes map does not run inside the read
  // of the plans map.
  g_mapInspectPlan.Read([&routes](const std::map<int, InspectPlanInfo>& plans) {
    for (const auto& [planId, plan] : plans) routes.push_back(plan.iRouteID);
  });
  return g_mapInspectRoute.Read([&](const std::map<int, InspectRouteInfo>& cached) {
    for (int routeId : routes) {
      const auto route = cached.find(routeId);
      if (route == cached.end()) continue;
      // Only routes named by some plan are searched. A device linked in any area of such a route
      // counts as in use; routes missing from the cache are skipped.
      for (const auto& [buildingId, area] : route->second.mapArea) {
        for (const InspectRouteDeviceInfo& link : area.listDevice) {
          if (link.iDeviceID == id) return true;
        }
      }
    }
    return false;
  });
}

void CDeviceManageWndEx::DeleteCheckpoint(int id) {
  // Whether the checkpoint is in use is checked before the confirmation is asked.
  if (CheckpointInUse(id)) {
    ShowMessage(L"当前巡更点已存在于巡更线路中，\r\n不能进行删除！", m_hWnd, MessageKind::Note);
    return;
  }
  if (!ShowMessage(L"是否删除巡更点?", m_hWnd, MessageKind::Question)) return;
  if (m_deleter.Busy()) return;
  const std::optional<InspectPosDeviceInfo> cached = g_mapInspectPosDevice.Find(id);
  SetChangesEnabled(false);
  m_deleter.Start(
      m_hWnd,
      [id, name = cached ? std::optional<std::string>(cached->strName) : std::nullopt] {
        DAL_PatrolServer server;
        const DalResult<int> result = server.DAL_InspectPosDevice_Delete(id);
        if (!result.Ok()) return result.Failure();
        if (name) server.DAL_SystemLog_Add("删除巡更点设备-" + *name);
        return CommonTools::RequestFailure();
      },
      [this, id](const CommonTools::RequestFailure& failure) { OnCheckpointDeleted(failure, id); });
}

void CDeviceManageWndEx::OnCheckpointDeleted(const CommonTools::RequestFailure& failure, int id) {
  SetChangesEnabled(true);
  if (failure.Failed()) {
    ShowToast(FailureWords::OfWrite(failure, L"删除"), 3);
    return;
  }
  // When the entry is no longer cached, there is no toast and no refresh.
  if (!g_mapInspectPosDevice.Erase(id)) return;
  ShowToast(L"删除成功!", 3);
  if (m_tab != TAB_CHECKPOINTS) return;
  // The page count is worked out for one checkpoint fewer. When the removed one was alone on the
  // last page, that page goes, and m_page steps back to the new last page.
  const int pageCount = PagesFor(static_cast<int>(m_filtered.size()) - 1);
  if (pageCount < m_page) m_page = pageCount;
  // With no checkpoints left, page 1 is asked for. FillPositionList then finds it out of range and
  // shows the empty state.
  if (pageCount == 0) m_page = 1;
  FillPositionList(m_page, false);
}
